#pragma once

#include <array>
#include <string_view>

#include "pictures/image_block.h"

// The eleven pictures of the puppet, its nose pieces and the bird, each drawn as text
// art in art/ (legend in image_block.h) and made into an image block at compile time.
namespace pictures {

namespace art {
inline constexpr std::string_view Body =
#include "pictures/art/body.art"
    ;
inline constexpr std::string_view HeadFrame0 =
#include "pictures/art/head_frame_0.art"
    ;
inline constexpr std::string_view HeadFrame1 =
#include "pictures/art/head_frame_1.art"
    ;
inline constexpr std::string_view HeadFrame2 =
#include "pictures/art/head_frame_2.art"
    ;
inline constexpr std::string_view HeadFrame3 =
#include "pictures/art/head_frame_3.art"
    ;
inline constexpr std::string_view HeadFrame4 =
#include "pictures/art/head_frame_4.art"
    ;
inline constexpr std::string_view HeadFrame5 =
#include "pictures/art/head_frame_5.art"
    ;
inline constexpr std::string_view HeadFrame6 =
#include "pictures/art/head_frame_6.art"
    ;
inline constexpr std::string_view NoseSegment =
#include "pictures/art/nose_segment.art"
    ;
inline constexpr std::string_view LeafyNoseSegment =
#include "pictures/art/leafy_nose_segment.art"
    ;
inline constexpr std::string_view Bird =
#include "pictures/art/bird.art"
    ;
}  // namespace art

inline constexpr const auto& BodyPicture = ImageBlockOf<art::Body>;
inline constexpr const auto& HeadFrame0 = ImageBlockOf<art::HeadFrame0>;
inline constexpr const auto& HeadFrame1 = ImageBlockOf<art::HeadFrame1>;
inline constexpr const auto& HeadFrame2 = ImageBlockOf<art::HeadFrame2>;
inline constexpr const auto& HeadFrame3 = ImageBlockOf<art::HeadFrame3>;
inline constexpr const auto& HeadFrame4 = ImageBlockOf<art::HeadFrame4>;
inline constexpr const auto& HeadFrame5 = ImageBlockOf<art::HeadFrame5>;
inline constexpr const auto& HeadFrame6 = ImageBlockOf<art::HeadFrame6>;
inline constexpr const auto& NoseSegment = ImageBlockOf<art::NoseSegment>;
inline constexpr const auto& LeafyNoseSegment = ImageBlockOf<art::LeafyNoseSegment>;
inline constexpr const auto& BirdPicture = ImageBlockOf<art::Bird>;

// The colours the pictures are drawn for, which the program start puts into the colour
// registers behind palette entries 5 (skin), 3 (wood brown) and 11 (orange).
struct PuppetColour {
  int colourRegister;
  int red;
  int green;
  int blue;
};
inline constexpr std::array<PuppetColour, 3> PuppetColours = {{{5, 63, 51, 33}, {3, 53, 41, 23}, {59, 63, 40, 7}}};

}  // namespace pictures
