/*
 * Writes and reads RGBA8 pictures through libpng. Both directions open the file, create libpng's
 * structures, set a jump target for errors and then process the rows through pointers into the
 * Image. An error inside libpng runs OnPngError, which stores the message and jumps back to the
 * setjmp branch, where the structures are destroyed and false is returned.
 */
#include "platform/window/PngFile.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace engine {
namespace {

// unique_ptr does not call its deleter for a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors through longjmp; a message kept here says what went wrong.
void OnPngError(png_structp png, png_const_charp message) {
    // This is the pngError string that was handed over when the structure was created.
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    if (error) *error = message;
    // libpng requires that an error handler does not return.
    png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

bool WritePng(const std::string& path, const Image& image, std::string& error) {
    if (image.empty()) {
        error = path + ": nothing to write (empty picture)";
        return false;
    }
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = path + ": cannot create the file";
        return false;
    }
    std::string pngError;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &pngError, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        // Reached with one or both pointers null; libpng's destroy function accepts that.
        png_destroy_write_struct(&png, &info);
        error = path + ": libpng could not start";
        return false;
    }
    // Built before setjmp, so that a jump back finds it fully constructed.
    std::vector<png_const_bytep> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) rows[static_cast<std::size_t>(y)] = image.At(0, y);
    // setjmp gives 0 on the direct call and nonzero when OnPngError jumps here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = path + ": " + pngError;
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 3);  // screenshots: fast over small
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool ReadPng(const std::string& path, Image& out, std::string& error) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = path + ": cannot open the file";
        return false;
    }
    std::string pngError;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &pngError, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = path + ": libpng could not start";
        return false;
    }
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = path + ": " + (pngError.empty() ? "not a PNG file" : pngError);
        return false;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    // Whatever the file holds becomes 8-bit RGBA.
    png_set_expand(png);
    // Samples of 16 bits are cut to 8, and grey is spread over three channels.
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Pictures without alpha get 255, fully opaque, after the colour.
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // Must follow the conversions above: it updates the row layout to four bytes per pixel, which
    // the Image's rows expect.
    png_read_update_info(png, info);
    const int w = static_cast<int>(png_get_image_width(png, info));
    const int h = static_cast<int>(png_get_image_height(png, info));
    Image image(w, h);
    rows.resize(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) rows[static_cast<std::size_t>(y)] = image.At(0, y);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    // The caller's picture is replaced only after a full read, so a failure leaves it as it was.
    out = std::move(image);
    return true;
}

}  // namespace engine
