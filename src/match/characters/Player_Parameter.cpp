/*
 * Fills a Player_Parameter from a data object by walking a table that pairs field names with
 * member pointers, then reads the integer health separately. Values go straight into the target as
 * they are read, so a failure leaves the earlier fields changed and the later ones untouched.
 */
#include "match/characters/Player_Parameter.h"

#include <array>
#include <string>
#include <string_view>

namespace {

struct FloatField {
    std::string_view name;
    float Player_Parameter::*member;
};

// A new float in Player_Parameter is read from data once it has a row here, and the array size
// must grow with it.
constexpr std::array<FloatField, 9> kFloatFields{{
    {"Kill_BaseSpeed", &Player_Parameter::Kill_BaseSpeed},
    {"BaseAttackDistance", &Player_Parameter::BaseAttackDistance},
    {"BaseAttackDeltaTime", &Player_Parameter::BaseAttackDeltaTime},
    {"BaseAttackAngle", &Player_Parameter::BaseAttackAngle},
    {"BaseViewAngle", &Player_Parameter::BaseViewAngle},
    {"BaseMaxViewRadius", &Player_Parameter::BaseMaxViewRadius},
    {"BaseMinViewRadius", &Player_Parameter::BaseMinViewRadius},
    {"Human_BaseSpeed", &Player_Parameter::Human_BaseSpeed},
    {"Help_BaseSpeed", &Player_Parameter::Help_BaseSpeed},
}};
// Kept out of the table because an int member does not fit a pointer to a float member.
constexpr std::string_view kHealth = "Human_Health";

bool Fail(engine::LoadContext& ctx, std::string_view field, const std::string& what) {
    return ctx.Fail("parameter '" + std::string(field) + "': " + what);
}

}  // namespace

bool ReadField(const engine::DataValue& v, Player_Parameter& out, engine::LoadContext& ctx) {
    if (!v.IsObject()) return ctx.Fail("expected an object of character parameters, got " + v.Describe());
    for (const auto& f : kFloatFields) {
        // An absent name leaves the value that the target already holds.
        if (!v.HasMember(f.name)) continue;
        const engine::DataValue value = v.Member(f.name);
        if (!value.IsNumber()) return Fail(ctx, f.name, "expected a number, got " + value.Describe());
        if (!engine::ReadField(value, out.*f.member, ctx)) return false;  // refuses what a float cannot hold
    }
    if (v.HasMember(kHealth)) {
        const engine::DataValue value = v.Member(kHealth);
        // A fraction such as 1.5 is refused here instead of being cut to 1 hit.
        if (!value.IsInteger()) return Fail(ctx, kHealth, "expected an integer, got " + value.Describe());
        if (!engine::ReadField(value, out.Human_Health, ctx)) return false;
    }
    return true;
}
