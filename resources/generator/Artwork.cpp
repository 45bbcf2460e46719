#include "Artwork.h"

// Letters: k black, m maroon, g green, o olive, n navy, p purple, t teal,
// s silver, d dark grey, r red, l lime, y yellow, b blue, f fuchsia, a aqua,
// w white; '.' is the picture's ground.
//
// The bottom-left pixel of every picture and glyph cell is ground: the
// controls that show them take that pixel's colour as the transparent one.

namespace kolt::artwork {

IndexedImage UncheckBox()
{
    return IndexedImage::FromArt(
        {
            "..................",
            ".dddddddddddw.....",
            ".dkkkkkkkkksw.....",
            ".dkwwwwwwwwsw.....",
            ".dkwwwwwwwwsw.....",
            ".dkwwwwwwwwsw.....",
            ".dkwwwwwwwwsw.....",
            ".dkwwwwwwwwsw.....",
            ".dkwwwwwwwwsw.....",
            ".dkwwwwwwwwsw.....",
            ".dkwwwwwwwwsw.....",
            ".dssssssssssw.....",
            ".wwwwwwwwwwww.....",
            "..................",
        },
        IndexedImage::kSilver);
}

IndexedImage CheckBox()
{
    // The tick starts inside the square and sweeps out past its top-right
    // corner, as a pen stroke would.
    return IndexedImage::FromArt(
        {
            "..............llll",
            ".dddddddddddwlggg.",
            ".dkkkkkkkkkslggg..",
            ".dkwwwwwwwwlggg...",
            ".dkwwwwwwwlggg....",
            ".dkgwwwwwlggg.....",
            ".dkggwwwlgggw.....",
            ".dkgggwlgggsw.....",
            ".dkwggggggwsw.....",
            ".dkwwggggwwsw.....",
            ".dkwwwggwwwsw.....",
            ".dssssssssssw.....",
            ".wwwwwwwwwwww.....",
            "..................",
        },
        IndexedImage::kSilver);
}

namespace {

IndexedImage TwoState(const IndexedImage& enabled)
{
    return IndexedImage::SideBySide(enabled, enabled.Greyed(IndexedImage::kOlive));
}

}  // namespace

IndexedImage EnterGlyph()
{
    return TwoState(IndexedImage::FromArt(
        {
            "..................",
            "..................",
            "..................",
            "................l.",
            "...............lg.",
            "..............lgg.",
            ".............lgg..",
            "............lggg..",
            "...........lggg...",
            "..l.......lggg....",
            "..gl.....lggg.....",
            "..ggl...lggg......",
            "...ggl.lggg.......",
            "....gglggg........",
            ".....gggg.........",
            "......gg..........",
            "..................",
            "..................",
        },
        IndexedImage::kOlive));
}

IndexedImage ExitGlyph()
{
    return TwoState(IndexedImage::FromArt(
        {
            "..................",
            "..................",
            "..................",
            "................r.",
            "...............rr.",
            "..............rrm.",
            ".............rrr..",
            "............rrrm..",
            "...........rrrm...",
            "..r.......rrrm....",
            "..rr.....rrrm.....",
            "..mrr...rrrm......",
            "...mrr.rrrm.......",
            "....mrrrrm........",
            ".....mrrm.........",
            "......mm..........",
            "..................",
            "..................",
        },
        IndexedImage::kOlive));
}

IndexedImage CalendarGlyph()
{
    // A tear-off page: the month ("ОКТ") white on a red band, the day below.
    return TwoState(IndexedImage::FromArt(
        {
            ".kkkkkkkkkkkkkk.",
            ".krrrrrrrrrrrrk.",
            ".krwwwrwrwrwwwk.",
            ".krwrwrwrwrrwrk.",
            ".krwrwrwwrrrwrk.",
            ".krwrwrwrwrrwrk.",
            ".krwwwrwrwrrwrk.",
            ".krrrrrrrrrrrrk.",
            ".kwwwwwwwwwwwwk.",
            ".kwwwwwkkwwwwwk.",
            ".kwwwwkkkwwwwwk.",
            ".kwwwwwkkwwwwwk.",
            ".kwwwwwkkwwwwwk.",
            ".kwwwwkkkkwwwwk.",
            ".kwwwwwwwwwwwwk.",
            ".kkkkkkkkkkkkkk.",
        },
        IndexedImage::kOlive));
}

}  // namespace kolt::artwork
