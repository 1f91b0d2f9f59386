// The default font through fontconfig, the package's path as the fallback, and an error that
// names the family when neither has it.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/Font.h"
#include "platform/ui/FontLocator.h"

using engine::ui::Fonts;
using engine::ui::LocateFont;

TEST(FontLocator, FindsTheGamesFamilyThroughFontconfig) {
    const auto file = LocateFont(Fonts::kDefaultFamily, "/nonexistent/font.ttc");
    ASSERT_FALSE(file.path.empty()) << file.error;
    EXPECT_TRUE(std::filesystem::is_regular_file(file.path));
    EXPECT_TRUE(file.error.empty());
}

TEST(FontLocator, AnUnknownFamilyFallsBackToTheKnownPathNotToFontconfigsNearestMatch) {
    const auto file = LocateFont("No Such Family Anywhere", Fonts::kDefaultPath);
    EXPECT_EQ(file.path, Fonts::kDefaultPath);
}

TEST(FontLocator, NeitherFoundNamesTheFamilyAndThePath) {
    const auto file = LocateFont("No Such Family Anywhere", "/nonexistent/font.ttc");
    EXPECT_TRUE(file.path.empty());
    EXPECT_NE(file.error.find("\"No Such Family Anywhere\""), std::string::npos) << file.error;
    EXPECT_NE(file.error.find("/nonexistent/font.ttc"), std::string::npos) << file.error;
}
