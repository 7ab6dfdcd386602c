#pragma once
// The tiles of an image that may hold pixels other than its background colour, and the tiles whose
// pixels may have changed since the image was last shown. Whatever draws into the image marks the
// tiles it touches; filling the whole image with the background colour again then need only fill
// the marked tiles, as every other pixel has that colour already. A redraw that clears the plot
// area and draws a few curves and labels so costs what it draws, not what the area measures, and
// showing it copies only the tiles that the old picture or the new one inked.

#include <algorithm>
#include <cstdint>
#include <vector>

class DirtyTiles {
public:
    static constexpr int TileWidth = 16;
    static constexpr int TileHeight = 16;

    // An image of the given size, no tile marked and every tile changed: nothing of it was shown.
    void Reset(int width, int height) {
        width_ = std::max(width, 0);
        height_ = std::max(height, 0);
        columns_ = (width_ + TileWidth - 1) / TileWidth;
        rows_ = (height_ + TileHeight - 1) / TileHeight;
        tiles_.assign(std::size_t(columns_) * std::size_t(rows_), Changed);
    }

    // Marks the tiles that the pixels [left, right] x [top, bottom] touch (both ends included) as
    // holding ink and as changed; the part outside the image is left out.
    void Mark(int left, int top, int right, int bottom) {
        Set(left, top, right, bottom, Ink | Changed);
    }
    // The same for pixels that lie in the image: no cutting, and whole-number division of
    // coordinates that are never negative. A curve marks thousands of its segments so.
    void MarkInside(int left, int top, int right, int bottom) {
        const unsigned firstColumn = unsigned(left) / TileWidth;
        const unsigned lastColumn = unsigned(right) / TileWidth;
        for (unsigned row = unsigned(top) / TileHeight; row <= unsigned(bottom) / TileHeight;
             ++row) {
            std::uint8_t* const start = tiles_.data() + std::size_t(row) * std::size_t(columns_);
            for (unsigned column = firstColumn; column <= lastColumn; ++column)
                start[column] |= Ink | Changed;
        }
    }
    // Marks those tiles as changed only: they were painted in the background colour.
    void MarkChanged(int left, int top, int right, int bottom) {
        Set(left, top, right, bottom, Changed);
    }

    // Calls fill(left, top, right, bottom) (right and bottom excluded) for each run of marked
    // tiles along a row of tiles, cut to the image, and unmarks them; they stay changed.
    template <class Fill>
    void TakeMarked(const Fill& fill) {
        TakeRuns(Ink, 0, Changed, fill);
    }

    // Calls show(left, top, right, bottom) for each run of changed tiles along a row of tiles,
    // row by row from the top and left to right, cut to the image, and forgets that they changed.
    template <class Show>
    void TakeChanged(const Show& show) {
        TakeRuns(Changed, Ink, 0, show);
    }

private:
    // A tile's state, in bits: it may hold ink; it may have changed since it was last shown.
    static constexpr std::uint8_t Ink = 1;
    static constexpr std::uint8_t Changed = 2;

    void Set(int left, int top, int right, int bottom, std::uint8_t flags) {
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, width_ - 1);
        bottom = std::min(bottom, height_ - 1);
        if (left > right || top > bottom) return;
        for (int row = top / TileHeight; row <= bottom / TileHeight; ++row) {
            const auto start = tiles_.begin() + std::ptrdiff_t(row) * columns_;
            for (auto tile = start + left / TileWidth; tile != start + right / TileWidth + 1;
                 ++tile)
                *tile |= flags;
        }
    }

    // Reports the runs of tiles that have the bit `taken`; each of them keeps of its bits those
    // of `keep` and gains those of `add`.
    template <class Report>
    void TakeRuns(std::uint8_t taken, std::uint8_t keep, std::uint8_t add, const Report& report) {
        const auto has = [taken](std::uint8_t tile) { return (tile & taken) != 0; };
        for (int row = 0; row < rows_; ++row) {
            const auto start = tiles_.begin() + std::ptrdiff_t(row) * columns_;
            for (int column = 0; column < columns_;) {
                if (!has(start[column])) {
                    ++column;
                    continue;
                }
                const int first = column;
                for (; column < columns_ && has(start[column]); ++column)
                    start[column] = std::uint8_t((start[column] & keep) | add);
                report(first * TileWidth, row * TileHeight, std::min(column * TileWidth, width_),
                       std::min((row + 1) * TileHeight, height_));
            }
        }
    }

    int width_ = 0;
    int height_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::uint8_t> tiles_;
};
