#include <algorithm>
#include <map>
#include <string_view>

#include "media/render/cursor_image.h"
#include "t120/communication/h/cursor_pos.h"

namespace {

// '#' is black, 'o' white, 'x' inverts the frame and '.' leaves it.
struct CursorText {
    SsCursorType eShape;
    std::uint32_t dwWidth;
    std::uint32_t dwHeight;
    std::uint32_t dwHotX;
    std::uint32_t dwHotY;
    std::string_view picture;
};

// clang-format off
constexpr CursorText kTemplates[] = {
    {SS_CURSOR_ARROW, 12, 21, 0, 0,
     "#..........."
     "##.........."
     "#o#........."
     "#oo#........"
     "#ooo#......."
     "#oooo#......"
     "#ooooo#....."
     "#oooooo#...."
     "#ooooooo#..."
     "#oooooooo#.."
     "#ooooooooo#."
     "#oooooo#####"
     "#ooo#oo#...."
     "#oo##oo#...."
     "#o#..#oo#..."
     "##...#oo#..."
     "#.....#oo#.."
     "......#oo#.."
     ".......#oo#."
     ".......#oo#."
     "........##.."},
    {SS_CURSOR_IBEAM, 7, 16, 1, 7,
     "xxx.xxx"
     "...x..."
     "...x..."
     "...x..."
     "...x..."
     "...x..."
     "...x..."
     "...x..."
     "...x..."
     "...x..."
     "...x..."
     "...x..."
     "...x..."
     "...x..."
     "...x..."
     "xxx.xxx"},
    {SS_CURSOR_CROSS, 24, 24, 12, 12,
     "...........xx..........."
     "...........xx..........."
     "...........xx..........."
     "...........xx..........."
     "...........xx..........."
     "...........xx..........."
     "...........xx..........."
     "...........xx..........."
     "...........xx..........."
     "...........xx..........."
     "...........xx..........."
     "xxxxxxxxxxxxxxxxxxxxxxxx"
     "xxxxxxxxxxxxxxxxxxxxxxxx"
     "...........xx..........."
     "...........xx..........."
     "...........xx..........."
     "...........xx..........."
     "...........xx..........."
     "...........xx..........."
     "...........xx..........."
     "...........xx..........."
     "...........xx..........."
     "...........xx..........."
     "...........xx..........."},
    {SS_CURSOR_WAIT, 13, 22, 6, 10,
     "#############"
     "#ooooooooooo#"
     "#############"
     ".#ooooooooo#."
     ".#ooooooooo#."
     ".#o#######o#."
     ".#oo#####oo#."
     "..#oo###oo#.."
     "...#oo#oo#..."
     "....#ooo#...."
     ".....#o#....."
     ".....#o#....."
     "....#ooo#...."
     "...#oo#oo#..."
     "..#ooooooo#.."
     ".#oooo#oooo#."
     ".#ooo###ooo#."
     ".#oo#####oo#."
     ".#o#######o#."
     "#############"
     "#ooooooooooo#"
     "#############"},
    {SS_CURSOR_SIZE_ALL, 21, 21, 10, 10,
     "..........o.........."
     ".........o#o........."
     "........o###o........"
     ".......o#####o......."
     "......o#######o......"
     ".......ooo#ooo......."
     "....o....o#o....o...."
     "...o#o...o#o...o#o..."
     "..o##o...o#o...o##o.."
     ".o###ooooo#ooooo###o."
     "o###################o"
     ".o###ooooo#ooooo###o."
     "..o##o...o#o...o##o.."
     "...o#o...o#o...o#o..."
     "....o....o#o....o...."
     ".......ooo#ooo......."
     "......o#######o......"
     ".......o#####o......."
     "........o###o........"
     ".........o#o........."
     "..........o.........."},
    {SS_CURSOR_HAND, 17, 22, 5, 1,
     ".....##.........."
     "....#oo#........."
     "....#oo#........."
     "....#oo#........."
     "....#oo#........."
     "....#oo###......."
     "....#oo#oo###...."
     "....#oo#oo#oo###."
     "....#oo#oo#oo#oo#"
     ".##.#oo#oo#oo#oo#"
     "#oo##ooooooooooo#"
     "#ooo#ooooooooooo#"
     ".#oo#ooooooooooo#"
     ".#oooooooooooooo#"
     "..#ooooooooooooo#"
     "..#ooooooooooooo#"
     "...#ooooooooooo#."
     "...#ooooooooooo#."
     "....#ooooooooo#.."
     "....#ooooooooo#.."
     "....#ooooooooo#.."
     "....###########.."},
    {SS_CURSOR_APP_STARTING, 22, 21, 0, 0,
     "#....................."
     "##...................."
     "#o#..........#########"
     "#oo#.........#ooooooo#"
     "#ooo#........#########"
     "#oooo#........#ooooo#."
     "#ooooo#.......#o###o#."
     "#oooooo#.......#o#o#.."
     "#ooooooo#.......#o#..."
     "#oooooooo#.....#ooo#.."
     "#ooooooooo#...#oo#oo#."
     "#oooooo#####..#o###o#."
     "#ooo#oo#.....#########"
     "#oo##oo#.....#ooooooo#"
     "#o#..#oo#....#########"
     "##...#oo#............."
     "#.....#oo#............"
     "......#oo#............"
     ".......#oo#..........."
     ".......#oo#..........."
     "........##............"},
    {SS_CURSOR_SIZE_NWSE, 15, 15, 7, 7,
     "oooooooo......."
     "o######o......."
     "o#####oo......."
     "o####oo........"
     "o####oo........"
     "o##oo#oo......."
     "o#oooo#oo......"
     "ooo..oo#oo..ooo"
     "......oo#oooo#o"
     ".......oo#oo##o"
     "........oo####o"
     "........oo####o"
     ".......oo#####o"
     ".......o######o"
     ".......oooooooo"},
    {SS_CURSOR_SIZE_NESW, 15, 15, 8, 7,
     ".......oooooooo"
     ".......o######o"
     ".......oo#####o"
     "........oo####o"
     "........oo####o"
     ".......oo#oo##o"
     "......oo#oooo#o"
     "ooo..oo#oo..ooo"
     "o#oooo#oo......"
     "o##oo#oo......."
     "o####oo........"
     "o####oo........"
     "o#####oo......."
     "o######o......."
     "oooooooo......."},
    {SS_CURSOR_SIZE_WE, 21, 9, 10, 4,
     "....o...........o...."
     "...o#o.........o#o..."
     "..o##o.........o##o.."
     ".o###ooooooooooo###o."
     "o###################o"
     ".o###ooooooooooo###o."
     "..o##o.........o##o.."
     "...o#o.........o#o..."
     "....o...........o...."},
    {SS_CURSOR_SIZE_NS, 9, 21, 4, 10,
     "....o...."
     "...o#o..."
     "..o###o.."
     ".o#####o."
     "o#######o"
     ".ooo#ooo."
     "...o#o..."
     "...o#o..."
     "...o#o..."
     "...o#o..."
     "...o#o..."
     "...o#o..."
     "...o#o..."
     "...o#o..."
     "...o#o..."
     ".ooo#ooo."
     "o#######o"
     ".o#####o."
     "..o###o.."
     "...o#o..."
     "....o...."},
    {SS_CURSOR_HELP, 29, 22, 0, 0,
     "#............................"
     "##..........................."
     "#o#.............ooooooooo...."
     "#oo#...........oo#######oo..."
     "#ooo#.........oo#########oo.."
     "#oooo#........o####ooo####o.."
     "#ooooo#.......o###oo.oo###o.."
     "#oooooo#......o###o..oo###o.."
     "#ooooooo#.....ooooo.oo####o.."
     "#oooooooo#.........oo####oo.."
     "#ooooooooo#.......oo####oo..."
     "#oooooo#####......o####oo...."
     "#ooo#oo#..........o###oo....."
     "#oo##oo#..........o###o......"
     "#o#..#oo#.........ooooo......"
     "##...#oo#.........ooooo......"
     "#.....#oo#........o###o......"
     "......#oo#........o###o......"
     ".......#oo#.......o###o......"
     ".......#oo#.......ooooo......"
     "........##..................."
     "............................."},
    {SS_CURSOR_NO, 20, 20, 9, 9,
     ".......oooooo......."
     ".....oo######oo....."
     "....o##########o...."
     "...o############o..."
     "..o####oooooo####o.."
     ".o#####o.....o####o."
     ".o######o.....o###o."
     "o###oo###o.....o###o"
     "o###o.o###o....o###o"
     "o###o..o###o...o###o"
     "o###o...o###o..o###o"
     "o###o....o###o.o###o"
     "o###o.....o###oo###o"
     ".o###o.....o######o."
     ".o####o.....o#####o."
     "..o####oooooo####o.."
     "...o############o..."
     "....o##########o...."
     ".....oo######oo....."
     ".......oooooo......."},
    {SS_CURSOR_UP_ARROW, 9, 19, 4, 0,
     "....o...."
     "...o#o..."
     "..o###o.."
     ".o#####o."
     "o#######o"
     ".ooo#ooo."
     "...o#o..."
     "...o#o..."
     "...o#o..."
     "...o#o..."
     "...o#o..."
     "...o#o..."
     "...o#o..."
     "...o#o..."
     "...o#o..."
     "...o#o..."
     "...o#o..."
     "...o#o..."
     "....o...."},
};
// clang-format on

static_assert(std::all_of(std::begin(kTemplates), std::end(kTemplates), [](const CursorText& text) {
    return text.picture.size() == std::size_t{text.dwWidth} * text.dwHeight;
}));

SsCursorImage ToImage(const CursorText& text) {
    SsCursorImage image{text.dwWidth, text.dwHeight, text.dwHotX, text.dwHotY};
    for (const char c : text.picture) {
        image.pixels.push_back(
            {.dwMask = c == '.' || c == 'x' ? ~0U : 0U, .dwColor = c == 'o' || c == 'x' ? ~0U : 0U});
    }
    return image;
}

}  // namespace

const SsCursorImage& SsCursorImage::Template(std::uint32_t dwShape) {
    static const auto images = [] {
        std::map<std::uint32_t, SsCursorImage> byShape;
        for (const CursorText& text : kTemplates) {
            byShape.emplace(text.eShape, ToImage(text));
        }
        return byShape;
    }();
    return images.at(images.contains(dwShape) ? dwShape : std::uint32_t{SS_CURSOR_ARROW});
}
