// The bake file: native byte order (a bake is made by the build on the machine that reads it).
//   "NCSURFBK", u32 format version, u64 fingerprint of the input,
//   i32 polygons, i32 links, u32 doors; each door: i32 id, u32 n, n × u32 polygon index,
//   u32 mesh bytes, the Detour mesh's bytes, u64 checksum of everything before it.
#include "platform/navigation/NavSurfaceBake.h"

#include <DetourAlloc.h>

#include <cstring>
#include <fstream>

#include "platform/data/Resources.h"
#include "platform/navigation/NavSurface.h"
#include "platform/navigation/NavSurfaceData.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'N', 'C', 'S', 'U', 'R', 'F', 'B', 'K'};
constexpr std::uint32_t kFormatVersion = 1;
// 8 + 4 + 8 = 20 bytes. With the 8-byte checksum at the end, no bake is shorter than 28.
constexpr std::size_t kHeaderBytes = sizeof kMagic + sizeof(std::uint32_t) + sizeof(std::uint64_t);
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// FNV-1a over 64-bit words (and the last bytes one by one): a checksum for damage, not for
// an adversary; eight times fewer steps than byte by byte on a level's 50 KB.
std::uint64_t Checksum(std::span<const std::uint8_t> bytes) {
    // A 20-byte input takes two steps of eight bytes, then four of one. The words are taken in the
    // machine's byte order, so the result is tied to it just as the file is.
    std::uint64_t h = kFnvOffset;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        // Copied rather than read through a cast pointer: the bytes need not be aligned for a
        // 64-bit read.
        std::memcpy(&word, bytes.data() + i, 8);
        h = (h ^ word) * kFnvPrime;
    }
    for (; i < bytes.size(); ++i) h = (h ^ bytes[i]) * kFnvPrime;
    return h;
}

// Every value of a build input, fed to the checksum in one order.
class Fingerprint {
public:
    void Add(std::uint32_t v) { Append(&v, sizeof v); }
    void Add(int v) { Append(&v, sizeof v); }
    // Widened to four bytes, so a flag takes as much room as the other scalars.
    void Add(bool v) { Add(static_cast<std::uint32_t>(v)); }
    void Add(float v) { Append(&v, sizeof v); }  // its bits: -0 and 0 differ, as they may in a build
    // Fed member by member, so that only the values count and not how the struct is laid out in
    // memory.
    void Add(Vector3 v) { Add(v.x), Add(v.y), Add(v.z); }
    void Add(const Quaternion& q) { Add(q.x), Add(q.y), Add(q.z), Add(q.w); }
    void Add(const NavBox& b) { Add(b.center), Add(b.halfExtents), Add(b.rotation); }
    // Counts go in as 32 bits. This overload needs std::size_t to be another type than
    // std::uint32_t, or the two would clash.
    void Add(std::size_t count) { Add(static_cast<std::uint32_t>(count)); }
    std::uint64_t Value() const { return Checksum(bytes_); }

private:
    void Append(const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        bytes_.insert(bytes_.end(), b, b + n);
    }
    std::vector<std::uint8_t> bytes_;
};

class Writer {
public:
    template <class T>
    void Put(T v) {
        // The size of T decides how many bytes land in the file, so callers cast to a fixed-width
        // type first. T must be trivially copyable, as its memory is written as it stands.
        const auto* b = reinterpret_cast<const std::uint8_t*>(&v);
        out.insert(out.end(), b, b + sizeof v);
    }
    // Chosen over the template for a span, which would otherwise store the span's own pointer and
    // length instead of the bytes it views.
    void Put(std::span<const std::uint8_t> bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }
    std::vector<std::uint8_t> out;
};

// Reads from the front of the bytes; every read past the end fails and stays failed.
class Reader {
public:
    // Keeps a view only: the bytes must outlive the reader and the spans that Take returns.
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    template <class T>
    bool Get(T& v) {
        // at_ never passes the size, so the subtraction cannot wrap. On failure v keeps its old
        // value, which is why callers start theirs at 0 and may check ok() or AtEnd() once after
        // several reads.
        if (!ok_ || bytes_.size() - at_ < sizeof v) return ok_ = false;
        std::memcpy(&v, bytes_.data() + at_, sizeof v);
        at_ += sizeof v;
        return true;
    }
    std::span<const std::uint8_t> Take(std::size_t n) {
        if (!ok_ || bytes_.size() - at_ < n) {
            ok_ = false;
            return {};
        }
        // at_ moves first, so the span returned starts n bytes behind it.
        at_ += n;
        return bytes_.subspan(at_ - n, n);
    }
    bool ok() const { return ok_; }
    bool AtEnd() const { return ok_ && at_ == bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

// The surface stays null: status and reason are all the caller gets.
BakeRead Refused(BakeStatus status, std::string why) {
    BakeRead r;
    r.status = status;
    r.why = std::move(why);
    return r;
}

BakeRead Damaged(std::string why) { return Refused(BakeStatus::Damaged, std::move(why)); }

// The Detour objects over a copy of the mesh bytes (Detour frees them with the mesh).
bool StartMesh(std::span<const std::uint8_t> meshBytes, NavSurfaceData& data) {
    // The mesh needs a block of its own from Detour's allocator, because DT_TILE_FREE_DATA makes
    // Detour release it with dtFree, while meshBytes is only a view into the caller's buffer.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(meshBytes.size()), DT_ALLOC_PERM));
    if (!copy) return false;
    std::memcpy(copy, meshBytes.data(), meshBytes.size());
    data.mesh = dtAllocNavMesh();
    if (!data.mesh || dtStatusFailed(data.mesh->init(copy, static_cast<int>(meshBytes.size()), DT_TILE_FREE_DATA))) {
        dtFree(copy);  // not taken over when init fails
        return false;
    }
    data.query = dtAllocNavMeshQuery();
    // The query works on the mesh it is started with, so the mesh has to be ready first.
    return data.query && !dtStatusFailed(data.query->init(data.mesh, kNavQueryNodes));
}

SurfaceBakeFolder& BakesSlot() {
    // Made on the first call, so the baked root is asked for then and not during static
    // initialisation.
    static SurfaceBakeFolder bakes{resources::BakedRoot() / "surfaces", false};
    return bakes;
}

}  // namespace

// The order of the Add calls is part of the result: reordering them makes existing bakes stale. A
// field added to the build input has to be added here too, or a bake made with another value of it
// would still match. The three versions make a bake stale even when the level has not changed.
std::uint64_t SurfaceFingerprint(const NavBuildInput& input) {
    Fingerprint f;
    f.Add(kFormatVersion);
    f.Add(kSurfaceRecipeVersion);
    f.Add(static_cast<std::uint32_t>(DT_NAVMESH_VERSION));
    const NavBuildSettings& s = input.settings;
    for (float v : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope}) f.Add(v);
    for (const auto* boxes : {&input.floors, &input.obstacles}) {
        // The count marks where a list ends. Without it, floors A, B with obstacle C would give
        // the same bytes as floor A with obstacles B, C.
        f.Add(boxes->size());
        for (const NavBox& b : *boxes) f.Add(b);
    }
    f.Add(input.links.size());
    for (const NavLinkDesc& l : input.links) f.Add(l.start), f.Add(l.end), f.Add(l.bidirectional), f.Add(l.area), f.Add(l.radius);
    f.Add(input.doors.size());
    for (const NavDoorDesc& d : input.doors) f.Add(d.id), f.Add(d.region);
    return f.Value();
}

std::vector<std::uint8_t> BakeSurface(const NavSurface& surface, const NavBuildInput& input) {
    const NavSurfaceData& data = surface.data();
    const dtNavMesh& mesh = *data.mesh;  // the const getTile is public
    // The build packs the whole surface into a single tile, so tile 0 holds everything.
    const dtMeshTile* tile = mesh.getTile(0);
    Writer w;
    w.Put(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(kMagic), sizeof kMagic));
    w.Put(kFormatVersion);
    w.Put(SurfaceFingerprint(input));
    w.Put(static_cast<std::int32_t>(data.polygons));
    w.Put(static_cast<std::int32_t>(data.links));
    w.Put(static_cast<std::uint32_t>(data.doors.size()));
    for (const NavDoorPolys& door : data.doors) {
        w.Put(static_cast<std::int32_t>(door.id));
        w.Put(static_cast<std::uint32_t>(door.polys.size()));
        // Stored as an index within the tile, since a full reference also carries tile and salt
        // bits that belong to the mesh in memory. The reader puts the index on its own mesh's
        // base.
        for (dtPolyRef ref : door.polys) w.Put(static_cast<std::uint32_t>(mesh.decodePolyIdPoly(ref)));
    }
    w.Put(static_cast<std::uint32_t>(tile->dataSize));
    // These are the tile's live bytes, polygon flags included: a door opened before this point
    // would be stored open.
    w.Put(std::span<const std::uint8_t>(tile->data, static_cast<std::size_t>(tile->dataSize)));
    // The checksum is computed before Put appends it, so it covers everything but itself.
    w.Put(Checksum(w.out));
    // A member is not moved from implicitly on return; without the move the whole buffer would be
    // copied.
    return std::move(w.out);
}

// The order of the checks decides the status. The version comes before the checksum, so that a
// file of another format counts as stale and not as damaged. The checksum comes before the
// fingerprint, so that a flipped bit in the fingerprint counts as damage and not as a changed
// level.
BakeRead ReadSurfaceBake(std::span<const std::uint8_t> bytes, const NavBuildInput& input) {
    // The size is tested first: the comparison, the cut for the checksum and the two header reads
    // below all rely on at least 28 bytes.
    if (bytes.size() < kHeaderBytes + sizeof(std::uint64_t) || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return Damaged("not a surface bake (" + std::to_string(bytes.size()) + " bytes)");
    const std::span<const std::uint8_t> body = bytes.first(bytes.size() - sizeof(std::uint64_t));
    Reader r(body.subspan(sizeof kMagic));
    std::uint32_t version = 0;
    std::uint64_t fingerprint = 0;
    r.Get(version);
    r.Get(fingerprint);
    if (version != kFormatVersion)
        return Refused(BakeStatus::Stale, "format " + std::to_string(version) + ", this game reads " +
                                              std::to_string(kFormatVersion));
    std::uint64_t checksum = 0;
    std::memcpy(&checksum, bytes.data() + body.size(), sizeof checksum);
    if (checksum != Checksum(body)) return Damaged("its checksum does not match its bytes");
    if (fingerprint != SurfaceFingerprint(input))
        return Refused(BakeStatus::Stale, "made from other floors, walls, links or settings than the level has now");

    std::int32_t polygons = 0, links = 0;
    std::uint32_t doorCount = 0;
    r.Get(polygons);
    r.Get(links);
    r.Get(doorCount);
    std::vector<NavDoorPolys> doors;
    std::vector<std::vector<std::uint32_t>> doorIndices;
    // A door count above kMaxNavDoors ends the loop early, and the comparison of doors.size() with
    // doorCount further down then refuses the bake.
    for (std::uint32_t d = 0; r.ok() && d < doorCount && d < kMaxNavDoors; ++d) {
        NavDoorPolys& door = doors.emplace_back();
        std::uint32_t count = 0;
        r.Get(door.id);
        r.Get(count);
        auto& indices = doorIndices.emplace_back();
        // The polygon count bounds the list too: with 120 polygons at most 120 indices are read,
        // whatever count says.
        for (std::uint32_t i = 0; r.ok() && i < count && static_cast<std::int32_t>(i) < polygons; ++i)
            r.Get(indices.emplace_back());
    }
    std::uint32_t meshSize = 0;
    r.Get(meshSize);
    const std::span<const std::uint8_t> meshBytes = r.Take(meshSize);
    // Bytes left over are refused as well as bytes that ran out: the mesh must end exactly where
    // the checksum begins.
    if (!r.AtEnd() || doors.size() != doorCount) return Damaged("its parts do not add up to its size");
    auto data = std::make_unique<NavSurfaceData>();
    if (!StartMesh(meshBytes, *data)) return Damaged("Detour refused its mesh");
    const dtNavMesh& mesh = *data->mesh;
    const dtMeshTile* tile = mesh.getTile(0);
    // The mesh's polygons are the walkable ones, then the links that start on it.
    if (!tile || !tile->header || tile->header->polyCount < polygons)
        return Damaged("its mesh holds fewer polygons than it says");
    // The reference of polygon 0 in this mesh. The index sits in the low bits, so polygon 5 is
    // base | 5.
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    for (std::size_t d = 0; d < doors.size(); ++d) {
        for (std::uint32_t i : doorIndices[d]) {
            if (static_cast<std::int32_t>(i) >= polygons) return Damaged("a doorway names a polygon it does not have");
            doors[d].polys.push_back(base | static_cast<dtPolyRef>(i));
        }
    }
    data->doors = std::move(doors);
    // Settings are not stored in the file; they come from the input, which the fingerprint has
    // just matched.
    data->settings = input.settings;
    data->polygons = polygons;
    data->links = links;
    BakeRead read;
    read.surface = NavSurface::FromData(std::move(data));
    read.status = BakeStatus::Read;
    return read;
}

BakeRead ReadSurfaceBakeFile(const std::filesystem::path& file, const NavBuildInput& input) {
    std::error_code ec;
    // With an error code, exists() returns false instead of throwing, so a path that cannot be
    // examined counts as missing too.
    if (!std::filesystem::exists(file, ec)) return Refused(BakeStatus::Missing, "no file " + file.string());
    std::vector<std::uint8_t> bytes;
    if (!resources::ReadWholeFile(file, bytes)) return Damaged("it cannot be read whole");
    return ReadSurfaceBake(bytes, input);
}

bool WriteSurfaceBakeFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string& error) {
    std::error_code ec;
    // The result is not looked at here: if the folder could not be made, opening the file in it
    // fails and is reported below.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path partial = file;
    // Appended to the full name (level4.navbake.partial) in the same folder, so the rename stays
    // within one file system.
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closed before the check, because buffered bytes may only reach the disk now. A failed
        // open or write leaves the stream failed as well, so the one test covers all three.
        out.close();
        if (!out) {
            error = "cannot write " + partial.string();
            std::filesystem::remove(partial, ec);
            return false;
        }
    }
    // Replaces an existing bake; until this step the old file is untouched.
    std::filesystem::rename(partial, file, ec);
    if (ec) error = "cannot rename " + partial.string() + " to " + file.string() + ": " + ec.message();
    return !ec;
}

const SurfaceBakeFolder& SurfaceBakes() { return BakesSlot(); }
// Assigns to the one shared object, so a reference obtained earlier from SurfaceBakes() shows the
// new folder as well.
void SetSurfaceBakes(SurfaceBakeFolder bakes) { BakesSlot() = std::move(bakes); }

std::filesystem::path SurfaceBakeFile(std::string_view bakeName) {
    // Going through u8string has the name read as UTF-8 on each platform, not in the system's code
    // page.
    std::filesystem::path file = SurfaceBakes().folder / std::filesystem::path(std::u8string(bakeName.begin(), bakeName.end()));
    // Appended rather than set as the extension, so a name with a dot keeps it: "level4.b" gives
    // level4.b.navbake.
    file += ".navbake";
    return file;
}

}  // namespace engine
