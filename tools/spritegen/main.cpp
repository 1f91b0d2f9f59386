// spritegen: draws the built-in sprites and writes them as PNG files for inspection, one per
// sprite ("Flag/GB" becomes Flag_GB.png) and a contact sheet of all of them (sheet.png).
//   spritegen [OUTPUT_DIR]        (default: ./sprites)
//   spritegen --icons DIR         the launcher icon, as DIR/hicolor/NxN/apps/nightchase.png
// The game itself draws these at start-up; nothing here is loaded by it.
#include <png.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/render/BuiltinSprites.h"
#include "platform/render/SpriteArt.h"

namespace fs = std::filesystem;

namespace {
bool WritePng(const fs::path& file, const engine::Image& image) {
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, which then returns non-zero. That
    // makes ok false, so the writing block is skipped and control falls through to the clean-up.
    bool ok = png && info && !setjmp(png_jmpbuf(png));
    if (ok) {
        png_init_io(png, out);
        png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGBA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // Each call reads a whole row from the pointer to its first pixel, so a row must be
        // contiguous RGBA bytes, four per pixel.
        for (int y = 0; y < image.height; ++y) png_write_row(png, image.At(0, y));
        png_write_end(png, nullptr);
    }
    // Reached after success and after an error jump alike, so the structs and the file are
    // released on both paths.
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    return ok;
}

std::string FileName(std::string name) {
    for (char& c : name)
        if (c == '/') c = '_';
    return name + ".png";
}

// All sprites on a grey checker, in rows, so transparency and edges show.
engine::Image ContactSheet(const std::vector<engine::Image>& images) {
    // A cell holds a picture of up to 128 pixels with a 4-pixel margin on each side.
    constexpr int kCell = 136, kColumns = 8;
    // Rounds up so that a part-filled last row still gets space: 9 images need 2 rows.
    const int rows = int((images.size() + kColumns - 1) / kColumns);
    engine::Image sheet(kCell * kColumns, kCell * rows);
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) {
            std::uint8_t* px = sheet.At(x, y);
            const std::uint8_t v = ((x / 8 + y / 8) % 2) ? 150 : 110;
            px[0] = px[1] = px[2] = v;
            // The background is opaque, so the blend below only has to change the three colour
            // channels.
            px[3] = 255;
        }
    for (std::size_t i = 0; i < images.size(); ++i) {
        const engine::Image& img = images[i];
        const int ox = int(i % kColumns) * kCell + 4, oy = int(i / kColumns) * kCell + 4;
        // Rounded up so the longer side never exceeds 128 after shrinking: 128 gives step 1, 129
        // gives 2, and 300 gives 3, which draws 100 pixels. The loops below then take every
        // step-th pixel without averaging.
        const int step = (std::max(img.width, img.height) + 127) / 128;  // shrink big ones
        for (int y = 0; y * step < img.height; ++y)
            for (int x = 0; x * step < img.width; ++x) {
                const std::uint8_t* s = img.At(x * step, y * step);
                std::uint8_t* d = sheet.At(ox + x, oy + y);
                const int a = s[3];
                // Blends with straight alpha: a sprite value of 200 at alpha 128 over grey 110
                // gives (200 * 128 + 110 * 127) / 255 = 155.
                for (int c = 0; c < 3; ++c) d[c] = std::uint8_t((s[c] * a + d[c] * (255 - a)) / 255);
            }
    }
    return sheet;
}
}  // namespace

// The sizes desktops ask a theme for; the largest also serves the software centre.
int WriteIcons(const fs::path& dir) {
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string box = std::to_string(size) + "x" + std::to_string(size);
        const fs::path folder = dir / "hicolor" / box / "apps";
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (!WritePng(folder / "nightchase.png", engine::art::AppIcon(size))) {
            std::fprintf(stderr, "spritegen: cannot write %s\n", (folder / "nightchase.png").c_str());
            return 1;
        }
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--icons") return WriteIcons(argv[2]);
    const fs::path dir = argc > 1 ? fs::path(argv[1]) : fs::path("sprites");
    std::error_code ec;
    fs::create_directories(dir, ec);
    const auto start = std::chrono::steady_clock::now();
    engine::GenerateBuiltinSprites();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::vector<engine::Image> images;
    for (const std::string& name : engine::BuiltinSpriteNames()) {
        const engine::Sprite* sprite = engine::SpriteLibrary::Get().Find(name);
        if (!sprite || !WritePng(dir / FileName(name), *sprite->image)) {
            std::fprintf(stderr, "spritegen: cannot write %s\n", name.c_str());
            return 1;
        }
        images.push_back(*sprite->image);
    }
    if (!WritePng(dir / "sheet.png", ContactSheet(images))) return 1;
    std::printf("spritegen: %zu sprites drawn in %.1f ms, written to %s\n", images.size(), ms, dir.c_str());
    return 0;
}
