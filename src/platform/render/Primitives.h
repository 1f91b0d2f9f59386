#pragma once
// Procedural primitives, the building blocks of every model, prop and level piece.
// Unit sizes, centred on the origin unless said otherwise; shape them with the transform:
//   box       1 x 1 x 1
//   sphere    diameter 1
//   capsule   diameter 1, height 2, along y
//   cylinder  diameter 1, height 2, along y, capped
//   cone      base diameter 1, height 1, base at y = -0.5, tip at y = +0.5
//   plane     10 x 10 in the x-z plane, facing up
#include <memory>
#include <optional>
#include <string_view>

#include "platform/data/FieldReaders.h"
#include "platform/render/Mesh.h"

namespace engine {

enum class PrimitiveType { None, Box, Sphere, Capsule, Cylinder, Cone, Plane };
// Low: fewer segments, for small parts such as eyes (the software renderer pays per triangle).
enum class MeshDetail { Normal, Low };

// "box", "sphere", "capsule", "cylinder", "cone", "plane"; nullopt for anything else.
std::optional<PrimitiveType> PrimitiveFromName(std::string_view name);
std::string_view PrimitiveName(PrimitiveType type);

// One shared, never-changing mesh per type and detail (nullptr for None). Do not edit it:
// build your own with the Build* functions for a mesh that changes.
std::shared_ptr<Mesh> PrimitiveMesh(PrimitiveType type, MeshDetail detail = MeshDetail::Normal);

// Builders into an existing mesh (replacing its contents, keeping its capacity).
void BuildBox(Mesh& mesh, Vector3 size = Vector3::One());
void BuildSphere(Mesh& mesh, float radius = 0.5f, int segments = 12, int rings = 8);
void BuildCapsule(Mesh& mesh, float radius = 0.5f, float height = 2, int segments = 12, int capRings = 4);
void BuildCylinder(Mesh& mesh, float radius = 0.5f, float height = 2, int segments = 12);
void BuildCone(Mesh& mesh, float radius = 0.5f, float height = 1, int segments = 12);
void BuildPlane(Mesh& mesh, float width = 10, float depth = 10);

// Data files name a primitive by its text ("mesh": "capsule"); an unknown name fails the load.
bool ReadField(const DataValue& v, PrimitiveType& out, LoadContext& ctx);

}  // namespace engine
