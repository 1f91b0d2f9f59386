// The name labels over the characters during the reveal countdown: placed through the
// level's camera (not the start scene's, which draws first and looks elsewhere), kept whole
// inside the picture, hidden behind the camera, and the name centred when there is no flag.
#include <cmath>
#include <vector>

#include "ScreensFixture.h"
#include "match/camera/CameraFllow.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenInfo.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/matchmaking/PlayerTopCanvas.h"

namespace {

// Loads a level that has a second camera in it, hangs a name label over a marker placed relative
// to the level camera, and reads back where the label's plate landed. The constructor prepares
// both cameras, Ahead turns distances from the level camera into world points, and LabelOver makes
// a label for such a point. The tests read the plate straight after Set, with no frame run in
// between, so they depend on Set placing the label by itself.
class PlayerTopCanvasTest : public ScreensTest {
protected:
    PlayerTopCanvasTest() {
        Load(4);
        // The start scene's camera: a base camera drawn first, at the origin.
        engine::GameObject* start = game.world.CreateObject("CameraStack");
        start->AddComponent<engine::Camera>()->depth = -1;
        // Looked up after the extra camera exists, so the lookup has to tell the two apart.
        levelCamera = CameraFllow::LevelCamera(game.world);
    }
    PlayerTopCanvas* LabelOver(engine::Vector3 at, std::string_view flag = "Flag/3") {
        engine::GameObject* marker = game.world.CreateObject("Marker");
        // The label sits kAboveHead over its marker, so the marker goes that much lower and the
        // labelled point is `at` itself. A test can then compare the plate with the projection of
        // the same point.
        marker->transform().SetPosition(at - engine::Vector3{0, PlayerTopCanvas::kAboveHead, 0});
        engine::GameObject* made = game.world.Instantiate("ui/PlayerTopCanvas", nullptr, engine::Vector3::Zero(),
                                                           engine::Quaternion::Identity());
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. A failed instantiation gives null, which the callers check.
        EXPECT_NE(made, nullptr);
        PlayerTopCanvas* label = made ? made->GetComponent<PlayerTopCanvas>() : nullptr;
        if (label) label->Set(marker, "Ann", flag);
        return label;
    }
    static engine::ui::RectTransform& Plate(PlayerTopCanvas& label) {
        return *label.transform().Find("label")->gameObject().GetComponent<engine::ui::RectTransform>();
    }
    // A point `ahead` units in front of the level camera, moved `across` units to its right.
    engine::Vector3 Ahead(float ahead, float across = 0) const {
        const engine::Transform& eye = levelCamera->transform();
        // A negative `ahead` gives a point behind the camera: Ahead(-5) is 5 units at its back.
        return eye.position() + eye.forward() * ahead + eye.right() * across;
    }

    engine::Camera* levelCamera = nullptr;
};

TEST_F(PlayerTopCanvasTest, LabelsFollowTheLevelCameraAndStayInsideThePicture) {
    ASSERT_NE(levelCamera, nullptr);
    ASSERT_NE(levelCamera, engine::Camera::main(game.world)) << "the fixture needs the start scene's camera first";
    const float width = static_cast<float>(engine::ScreenInfo::width());
    const float height = static_cast<float>(engine::ScreenInfo::height());

    PlayerTopCanvas* seen = LabelOver(Ahead(10, 1));
    ASSERT_NE(seen, nullptr);
    const engine::Vector3 s = levelCamera->WorldToScreenPoint(Ahead(10, 1));
    engine::Vector2 expected = engine::ScreenInfo::FlipY({s.x, s.y});
    // A plate over the reveal countdown and its caption (x within 250 of the centre, from 155
    // to 395 down) stands just under them instead.
    const engine::Vector2 size = Plate(*seen).sizeDelta;
    const bool overReveal = std::fabs(expected.x - width * 0.5f) < 250 + size.x * 0.5f && expected.y - size.y < 395 &&
                            expected.y > 155;
    if (overReveal) expected.y = 395 + 4 + size.y;
    EXPECT_NEAR(Plate(*seen).anchoredPosition.x, expected.x, 0.5f);
    EXPECT_NEAR(Plate(*seen).anchoredPosition.y, expected.y, 0.5f);
    EXPECT_TRUE(Plate(*seen).gameObject().activeSelf());

    struct Case {
        const char* where;
        float across;
        float x;  // the plate's centre, in pixels from the left
    };
    const engine::Vector2 plate = Plate(*seen).sizeDelta;
    const Case edges[] = {
        {"far to the left", -200, plate.x * 0.5f},
        {"far to the right", 200, width - plate.x * 0.5f},
    };
    for (const Case& c : edges) {
        PlayerTopCanvas* label = LabelOver(Ahead(10, c.across));
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(Plate(*label).anchoredPosition.x, c.x) << c.where;
        EXPECT_GE(Plate(*label).anchoredPosition.y, plate.y) << c.where;
        EXPECT_LE(Plate(*label).anchoredPosition.y, height) << c.where;
    }

    PlayerTopCanvas* behind = LabelOver(Ahead(-5));
    ASSERT_NE(behind, nullptr);
    EXPECT_FALSE(Plate(*behind).gameObject().activeSelf()) << "a character behind the camera has no label";
}

// Characters beside the picture and below it (a level's far corner at the start): their
// labels meet at the picture's bottom corner and pile upwards from it, inside the picture.
TEST_F(PlayerTopCanvasTest, LabelsPiledInThePicturesBottomCornerStayInsideIt) {
    const float height = static_cast<float>(engine::ScreenInfo::height());
    std::vector<PlayerTopCanvas*> labels;
    for (int i = 0; i < 5; ++i) labels.push_back(LabelOver(Ahead(10, 200) - engine::Vector3{0, 30, 0}));
    for (PlayerTopCanvas* label : labels) ASSERT_NE(label, nullptr);
    ASSERT_FLOAT_EQ(Plate(*labels[0]).anchoredPosition.y, height) << "the first label stands in the bottom corner";
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const PlayerTopCanvas::Area a = labels[i]->plate();
        EXPECT_LE(a.bottom, height) << i;
        EXPECT_GE(a.top, 0) << i;
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(a.Overlaps(labels[j]->plate())) << i << " and " << j;
    }
}

TEST_F(PlayerTopCanvasTest, WithoutAFlagTheNameTakesTheMiddleOfThePlate) {
    PlayerTopCanvas* flagged = LabelOver(Ahead(10));
    PlayerTopCanvas* bare = LabelOver(Ahead(10), "");
    ASSERT_TRUE(flagged && bare);
    auto name = [](PlayerTopCanvas& label) { return label.transform().Find("label/name"); };
    EXPECT_EQ(name(*bare)->gameObject().GetComponent<engine::ui::Text>()->alignment,
              engine::ui::TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(name(*bare)->gameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition.x,
                    Plate(*bare).sizeDelta.x * 0.5f);
    // The flagged label is the contrast: it shows that the centred name comes from the missing
    // flag and not from the prefab.
    EXPECT_NE(name(*flagged)->gameObject().GetComponent<engine::ui::Text>()->alignment,
              engine::ui::TextAnchor::MiddleCenter);
}

}  // namespace
