/*
 * Turns characters into coverage bitmaps with FreeType and packs them into atlas pages that quads
 * can sample. GetGlyph looks in a cache keyed by character and size; on a miss Rasterise renders
 * the glyph and Store copies it into the newest page, marking that page as changed.
 * TakeChangedPages then reports such pages once. Fonts owns the opened fonts by name and locates
 * the default one when it is first asked for. Glyphs and pages stay until their Font is destroyed,
 * so memory grows with the characters and sizes used.
 */
#include "platform/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/ui/FontLocator.h"

namespace engine::ui {
namespace {

constexpr int kPadding = 1;  // empty pixels around each glyph, so filtering never bleeds

// Size in the high 32 bits, character in the low ones, so the two cannot collide: size 2 with
// character 0x41 gives 0x200000041.
std::uint64_t GlyphKey(char32_t cp, int pixelSize) {
    return (static_cast<std::uint64_t>(pixelSize) << 32) | static_cast<std::uint64_t>(cp);
}

// Rows of glyphs, each as tall as the first glyph put on it.
struct Shelf {
    int y = 0, height = 0, x = 0;
};

struct AtlasPage {
    std::unique_ptr<engine::Image> image;
    std::vector<Shelf> shelves;
    int nextShelfY = 0;
    bool changed = false;

    // Reserves a w x h cell; false when the page is full.
    bool Place(int w, int h, int& outX, int& outY) {
        // A shelf accepts a cell that fits and fills at least three quarters of its height, which
        // limits wasted space: a shelf 20 high takes heights 15 to 20, while 14 (56 < 60) looks
        // further.
        for (Shelf& s : shelves)
            if (h <= s.height && h * 4 >= s.height * 3 && s.x + w <= Font::kPageSize) {
                outX = s.x;
                outY = s.y;
                s.x += w;
                return true;
            }
        if (nextShelfY + h > Font::kPageSize || w > Font::kPageSize) return false;
        // The new shelf gets this cell's height for good, and its x starts at w because the cell
        // is already on it.
        shelves.push_back({nextShelfY, h, w});
        outX = 0;
        outY = nextShelfY;
        nextShelfY += h;
        return true;
    }
};

}  // namespace

struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string family;
    int currentSize = 0;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    std::unordered_map<int, FontMetrics> metrics;
    std::vector<AtlasPage> pages;

    // The face belongs to the library, so it goes first. Either may be null when Open gave up
    // halfway.
    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    void UseSize(int pixelSize) {
        // The size is state of the face, shared by glyph loading and metrics, so both call this
        // before reading from the face.
        if (currentSize == pixelSize) return;
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
        currentSize = pixelSize;
    }

    AtlasPage& NewPage() {
        AtlasPage p;
        p.image = std::make_unique<engine::Image>(kPageSize, kPageSize);
        // White everywhere: the coverage goes into alpha, the quad colour tints it.
        for (std::size_t i = 0; i < p.image->rgba.size(); i += 4)
            p.image->rgba[i] = p.image->rgba[i + 1] = p.image->rgba[i + 2] = 255;
        // Growing the vector moves the AtlasPage objects but not the images they point to, so the
        // page pointers in cached glyphs stay valid.
        pages.push_back(std::move(p));
        return pages.back();
    }

    // Copies the rendered bitmap of the face's glyph slot into an atlas cell.
    void Store(Glyph& g, const FT_Bitmap& bitmap) {
        const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
        int x = 0, y = 0;
        AtlasPage* page = pages.empty() ? &NewPage() : &pages.back();
        // The cell is one pixel wider and taller than the bitmap, which sits in its top-left
        // corner; the gap falls to the right and below.
        if (!page->Place(w + kPadding, h + kPadding, x, y)) {
            page = &NewPage();
            if (!page->Place(w + kPadding, h + kPadding, x, y)) return;  // larger than a page
        }
        for (int row = 0; row < h; ++row) {
            // Rows are pitch bytes apart, which can differ from the width.
            const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            for (int col = 0; col < w; ++col) page->image->At(x + col, y + row)[3] = src[col];
        }
        page->changed = true;
        g.page = page->image.get();
        constexpr float inv = 1.0f / kPageSize;
        // Covers the bitmap without its padding: a glyph 32 wide at x = 512 gets u = 0.5 and width
        // 0.03125.
        g.uv = {x * inv, y * inv, w * inv, h * inv};
    }

    Glyph Rasterise(char32_t cp, int pixelSize) {
        Glyph g;
        UseSize(pixelSize);
        const FT_UInt index = FT_Get_Char_Index(face, cp);
        // A glyph that fails to load comes back empty, and GetGlyph caches that too, so it is not
        // tried again.
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return g;
        const FT_GlyphSlot slot = face->glyph;
        // FreeType gives the advance in 1/64 pixel: 640 means 10 pixels. The slot is overwritten
        // by the next load, so everything needed is copied now.
        g.advance = static_cast<float>(slot->advance.x) / 64.0f;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = static_cast<int>(slot->bitmap.width);
        g.height = static_cast<int>(slot->bitmap.rows);
        // Store reads one byte per pixel, which holds for the grey mode. Otherwise the page stays
        // null and the glyph just advances the pen.
        if (g.width > 0 && g.height > 0 && slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) Store(g, slot->bitmap);
        return g;
    }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Open(const std::string& path, int faceIndex, std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0) {
        error = "FreeType could not start";
        return nullptr;
    }
    if (FT_New_Face(impl->library, path.c_str(), faceIndex, &impl->face) != 0) {
        error = path + ": cannot open face " + std::to_string(faceIndex);
        return nullptr;
    }
    // Glyphs are wanted at arbitrary pixel sizes, which a font with only fixed bitmaps cannot
    // give.
    if (!FT_IS_SCALABLE(impl->face)) {
        error = path + ": not a scalable font";
        return nullptr;
    }
    impl->family = impl->face->family_name ? impl->face->family_name : "";
    return std::unique_ptr<Font>(new Font(std::move(impl)));
}

const Glyph& Font::GetGlyph(char32_t cp, int pixelSize) {
    // Clamping before the key is made lets out-of-range sizes share an entry: 0 and 1 both use
    // size 1.
    pixelSize = std::clamp(pixelSize, 1, 512);
    const std::uint64_t key = GlyphKey(cp, pixelSize);
    if (auto it = impl_->glyphs.find(key); it != impl_->glyphs.end()) return it->second;
    // The returned reference survives later insertions, since an unordered_map does not move its
    // elements when it rehashes.
    return impl_->glyphs.emplace(key, impl_->Rasterise(cp, pixelSize)).first->second;
}

FontMetrics Font::Metrics(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (auto it = impl_->metrics.find(pixelSize); it != impl_->metrics.end()) return it->second;
    impl_->UseSize(pixelSize);
    const FT_Size_Metrics& m = impl_->face->size->metrics;
    // Also in 1/64 pixel. FreeType's descender is negative below the baseline, so the sign is
    // turned: -256 becomes 4.
    FontMetrics fm{static_cast<float>(m.ascender) / 64.0f, -static_cast<float>(m.descender) / 64.0f,
                   static_cast<float>(m.height) / 64.0f};
    if (fm.lineHeight <= 0) fm.lineHeight = fm.ascender + fm.descender;
    return impl_->metrics.emplace(pixelSize, fm).first->second;
}

const std::string& Font::familyName() const { return impl_->family; }
int Font::pageCount() const { return static_cast<int>(impl_->pages.size()); }
const engine::Image& Font::page(int index) const { return *impl_->pages[static_cast<std::size_t>(index)].image; }

void Font::TakeChangedPages(std::vector<const engine::Image*>& out) {
    for (AtlasPage& p : impl_->pages)
        if (p.changed) {
            out.push_back(p.image.get());
            p.changed = false;
        }
}

Fonts& Fonts::Get() {
    static Fonts fonts;
    return fonts;
}

bool Fonts::Load(const std::string& name, const std::string& path, int faceIndex, std::string& error) {
    for (const Entry& e : fonts_)
        if (e.name == name) return true;
    auto font = Font::Open(path, faceIndex, error);
    if (!font) return false;
    fonts_.push_back({name, std::move(font)});
    return true;
}

Font* Fonts::Find(std::string_view name) {
    for (const Entry& e : fonts_)
        if (e.name == name) return e.font.get();
    if (name.empty() && !defaultTried_) {
        // Set before the attempt, so a failure is not searched for and reported again on every
        // later call.
        defaultTried_ = true;
        const FontFile file = LocateFont(kDefaultFamily, kDefaultPath);
        std::string error = file.error;
        // The search above found no "" entry, so a successful Load has just appended one, and
        // back() is it. On failure Load replaces the locator's error with its own.
        if (!file.path.empty() && Load("", file.path, file.faceIndex, error)) return fonts_.back().font.get();
        // Without it no text shows at all: say so where a player starting from a terminal sees it.
        log::Write("default font: " + error);
        std::fprintf(stderr, "nightchase: no text can be drawn: %s\n", error.c_str());
    }
    return nullptr;
}

void Fonts::TakeChangedPages(std::vector<const engine::Image*>& out) {
    for (Entry& e : fonts_) e.font->TakeChangedPages(out);
}

}  // namespace engine::ui
