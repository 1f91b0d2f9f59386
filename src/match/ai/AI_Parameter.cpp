/*
 * Reads the AI tuning from a data object by walking two tables that pair a field name with a
 * member of AI_Parameter, one for single numbers and one for pairs. Absent names are skipped,
 * which keeps the defaults, and the first bad value stops the reading with an error naming the
 * field.
 */
#include "match/ai/AI_Parameter.h"

#include <array>
#include <string>
#include <string_view>

namespace {

struct FloatField {
    std::string_view name;
    float AI_Parameter::*member;
};
struct RangeField {
    std::string_view name;
    engine::Vector2 AI_Parameter::*member;
};

// A new number field needs a row here, or its name in the data is ignored. Raise the size with it:
// too small does not compile, and too large leaves a row with a null member pointer.
constexpr std::array<FloatField, 8> kFloatFields{{
    {"AttackChance", &AI_Parameter::AttackChance},
    {"ExamineChance", &AI_Parameter::ExamineChance},
    {"ZombiePatrolRange", &AI_Parameter::ZombiePatrolRange},
    {"EscapeChance", &AI_Parameter::EscapeChance},
    {"HumanPatrolRange", &AI_Parameter::HumanPatrolRange},
    {"HumanTouchRange", &AI_Parameter::HumanTouchRange},
    {"HumanOpenRange", &AI_Parameter::HumanOpenRange},
    {"ZombieSearchChance", &AI_Parameter::ZombieSearchChance},
}};
constexpr std::array<RangeField, 3> kRangeFields{{
    {"ZombieGiveUpChaseTime", &AI_Parameter::ZombieGiveUpChaseTime},
    {"ZombieIntervalTime", &AI_Parameter::ZombieIntervalTime},
    {"HumanIntervalTime", &AI_Parameter::HumanIntervalTime},
}};

bool Fail(engine::LoadContext& ctx, std::string_view field, const std::string& what) {
    return ctx.Fail("AI parameter '" + std::string(field) + "': " + what);
}

bool ReadFloat(const engine::DataValue& v, const FloatField& f, AI_Parameter& out, engine::LoadContext& ctx) {
    if (!v.HasMember(f.name)) return true;
    const engine::DataValue value = v.Member(f.name);
    if (!value.IsNumber()) return Fail(ctx, f.name, "expected a number, got " + value.Describe());
    return engine::ReadField(value, out.*f.member, ctx);  // also refuses what a float cannot hold
}

}  // namespace

// Values are written as they are read, so after a failure the fields handled earlier have already
// changed in out.
bool ReadField(const engine::DataValue& v, AI_Parameter& out, engine::LoadContext& ctx) {
    if (!v.IsObject()) return ctx.Fail("expected an object of AI parameters, got " + v.Describe());
    for (const auto& f : kFloatFields)
        if (!ReadFloat(v, f, out, ctx)) return false;
    for (const auto& f : kRangeFields) {
        if (!v.HasMember(f.name)) continue;
        const engine::DataValue value = v.Member(f.name);
        // The shape is checked first so that the error can name the field: [3, 8] passes, while 5
        // or [3] is refused.
        if (!value.IsArray() || value.Size() != 2) return Fail(ctx, f.name, "expected [min, max], got " + value.Describe());
        if (!engine::ReadField(value, out.*f.member, ctx)) return false;
    }
    return true;
}
