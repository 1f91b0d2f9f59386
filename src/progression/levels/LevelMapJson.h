#pragma once
// A small JSON tree for writing level scenes: built once per level by the generator, printed
// with stable formatting (two-space indents, short objects and number arrays on one line) so
// that a regenerated scene diffs cleanly.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class LevelJson {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    LevelJson() = default;
    LevelJson(bool b) : kind_(Kind::Bool), bool_(b) {}
    LevelJson(int n) : kind_(Kind::Number), number_(n) {}
    LevelJson(float n) : kind_(Kind::Number), number_(n) {}
    LevelJson(double n) : kind_(Kind::Number), number_(n) {}
    LevelJson(const char* s) : kind_(Kind::String), string_(s) {}
    LevelJson(std::string s) : kind_(Kind::String), string_(std::move(s)) {}

    static LevelJson Object() { return LevelJson(Kind::Object); }
    static LevelJson Array() { return LevelJson(Kind::Array); }
    static LevelJson Vec(float x, float y, float z);
    static LevelJson Numbers(std::initializer_list<float> values);

    // Object: adds or replaces a member (insertion order is kept).
    LevelJson& Set(const std::string& key, LevelJson value);
    // Array: appends.
    LevelJson& Add(LevelJson value);
    bool empty() const { return items_.empty() && members_.empty(); }

    std::string Print() const;

private:
    explicit LevelJson(Kind k) : kind_(k) {}
    void PrintTo(std::string& out, int indent) const;
    std::string Inline() const;
    // The length of Inline(), counted no further than `limit`: limit + 1 for anything longer.
    std::size_t InlineLength(std::size_t limit) const;
    bool IsScalar() const { return kind_ != Kind::Array && kind_ != Kind::Object; }

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<LevelJson> items_;
    std::vector<std::pair<std::string, LevelJson>> members_;
};
