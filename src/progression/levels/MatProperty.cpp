/*
 * Reads the list of level looks from data, picks one for a level and moves looks to and from the
 * two shared materials. Apply writes an entry into the materials and Capture reads one back; the
 * design-time methods combine these with the list and index. Since the materials are shared,
 * applying a look changes everything that uses them.
 */
#include "progression/levels/MatProperty.h"

#include <algorithm>

#include "platform/data/RecordFields.h"
#include "platform/render/Material.h"

namespace {
// The renderer's name for the shine; the design data calls it "Smmthness".
constexpr const char* kRendererSmoothness = "_Smoothness";
}  // namespace

bool ReadField(const engine::DataValue& v, MatProperty::Datas& out, engine::LoadContext& ctx) {
    // Built once, on the first read, and reused. The quoted names are the keys in the data, so
    // their spelling must match it.
    static const engine::RecordFields<MatProperty::Datas> fields =
        engine::RecordFields<MatProperty::Datas>("level look")
            .Field("_GroundColor", &MatProperty::Datas::_GroundColor)
            .Field("_DownColor", &MatProperty::Datas::_DownColor)
            .Field("_TopColor", &MatProperty::Datas::_TopColor)
            .Field("_TopY", &MatProperty::Datas::_TopY)
            .Field("Metallic", &MatProperty::Datas::Metallic)
            .Field("Smmthness", &MatProperty::Datas::Smmthness);
    return fields.Read(v, out, ctx);
}

bool ReadField(const engine::DataValue& v, MatProperty& out, engine::LoadContext& ctx) {
    static const engine::RecordFields<MatProperty> fields = engine::RecordFields<MatProperty>("level looks")
                                                                .Field("matList", &MatProperty::matList)
                                                                .Field("index", &MatProperty::index)
                                                                .Field("wallMat", &MatProperty::wallMat)
                                                                .Field("groundMat", &MatProperty::groundMat);
    return fields.Read(v, out, ctx);
}

const MatProperty::Datas* MatProperty::ForLevel(int level) const {
    if (matList.empty()) return nullptr;
    // In 64 bits: the stored level may be the largest int.
    const long long count = static_cast<long long>(matList.size());
    // The remainder of a negative number is negative in C++, so count is added before the second
    // one. With three looks, level 1 gives entry 2, level 2 wraps to entry 0, and level -5 gives
    // -1, then 2. The pointer is good only until matList changes.
    return &matList[static_cast<std::size_t>(((static_cast<long long>(level) + 1) % count + count) % count)];
}

void MatProperty::Apply(const Datas& entry) const {
    std::shared_ptr<engine::Material> wall = engine::SharedMaterial(wallMat);
    wall->SetColor("_DownColor", entry._DownColor);
    wall->SetColor("_TopColor", entry._TopColor);
    wall->SetFloat("_TopY", entry._TopY);
    wall->SetFloat("Metallic", entry.Metallic);
    wall->SetFloat("Smmthness", entry.Smmthness);
    // The smoothness is written under both names: the renderer uses this one, while Capture reads
    // back the one set just above.
    wall->SetFloat(kRendererSmoothness, entry.Smmthness);
    engine::SharedMaterial(groundMat)->SetColor("_BaseColor", entry._GroundColor);
}

MatProperty::Datas MatProperty::Capture() const {
    const std::shared_ptr<engine::Material> wall = engine::SharedMaterial(wallMat);
    Datas d;
    d._GroundColor = engine::SharedMaterial(groundMat)->GetColor("_BaseColor");
    d._DownColor = wall->GetColor("_DownColor");
    d._TopColor = wall->GetColor("_TopColor");
    d._TopY = wall->GetFloat("_TopY", d._TopY);
    d.Metallic = wall->GetFloat("Metallic", d.Metallic);
    d.Smmthness = wall->GetFloat("Smmthness", d.Smmthness);
    return d;
}

void MatProperty::AddMatProperty() { matList.push_back(Capture()); }

void MatProperty::UpdateMatProperty() {
    if (matList.empty()) return AddMatProperty();
    // The empty list was handled above because the upper bound would be -1, which std::clamp does
    // not allow. The clamped value is kept: index 7 with three entries becomes 2, and entry 2 is
    // overwritten.
    index = std::clamp(index, 0, static_cast<int>(matList.size()) - 1);
    matList[static_cast<std::size_t>(index)] = Capture();
}

void MatProperty::UseMatProperty() const {
    if (matList.empty()) return;
    // Here only the lookup is clamped; the method is const and leaves index as it was, even when
    // out of range.
    Apply(matList[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(matList.size()) - 1))]);
}
