#pragma once
// Fonts through FreeType, loadable without a window. Glyphs are rasterised on first use, per
// pixel size, into atlas pages (white pictures whose alpha is the coverage, so a quad's colour
// tints them): the Chinese edition needs any of tens of thousands of characters, so nothing
// is baked ahead. The first use of a glyph costs a rasterisation (tens of microseconds) and
// may allocate; later uses are a table lookup.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UiGeometry.h"

namespace engine {
struct Image;
}

namespace engine::ui {

struct Glyph {
    float advance = 0;       // pen advance, pixels
    int left = 0, top = 0;   // bitmap offset from the pen: right, and up from the baseline
    int width = 0, height = 0;
    const engine::Image* page = nullptr;  // nullptr: nothing to draw (a space)
    UiRect uv;               // in the page, 0..1
};

struct FontMetrics {
    float ascender = 0;    // pixels above the baseline
    float descender = 0;   // pixels below it (positive)
    float lineHeight = 0;  // baseline to baseline
};

class Font {
public:
    static constexpr int kPageSize = 1024;

    // Opens face `faceIndex` of a font file; nullptr and the reason in `error` on failure.
    static std::unique_ptr<Font> Open(const std::string& path, int faceIndex, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const Glyph& GetGlyph(char32_t codePoint, int pixelSize);
    FontMetrics Metrics(int pixelSize);
    const std::string& familyName() const;
    int pageCount() const;
    const engine::Image& page(int index) const;
    // Appends the pages that gained glyphs since the last call, then forgets them.
    void TakeChangedPages(std::vector<const engine::Image*>& out);

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The fonts of the program by name. "" names the default font, the CJK family of
// fonts-wqy-microhei found through fontconfig (or at the package's path), opened on first use;
// when neither has it, the reason goes to the log and to standard error, once.
class Fonts {
public:
    static constexpr const char* kDefaultFamily = "WenQuanYi Micro Hei";
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    static Fonts& Get();
    // Opens a font under `name` (replacing nothing: a name already loaded is kept and true
    // returned). False with the reason in `error`.
    bool Load(const std::string& name, const std::string& path, int faceIndex, std::string& error);
    // nullptr when no font of that name could be opened.
    Font* Find(std::string_view name);
    void TakeChangedPages(std::vector<const engine::Image*>& out);

private:
    struct Entry {
        std::string name;
        std::unique_ptr<Font> font;
    };
    std::vector<Entry> fonts_;
    bool defaultTried_ = false;
};

}  // namespace engine::ui
