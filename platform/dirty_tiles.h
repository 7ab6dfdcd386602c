#pragma once
// The tiles of an image that may hold pixels other than its background colour. Whatever draws
// into the image marks the tiles it touches; filling the whole image with the background colour
// again then need only fill the marked tiles, as every other pixel has that colour already. A
// redraw that clears the plot area and draws a few curves and labels so costs what it draws, not
// what the area measures.

#include <algorithm>
#include <cstdint>
#include <vector>

class TDirtyTiles {
public:
    static constexpr int TileWidth = 16;
    static constexpr int TileHeight = 16;

    // An image of the given size, no tile marked.
    void Reset(int width, int height) {
        width_ = std::max(width, 0);
        height_ = std::max(height, 0);
        columns_ = (width_ + TileWidth - 1) / TileWidth;
        rows_ = (height_ + TileHeight - 1) / TileHeight;
        marked_.assign(std::size_t(columns_) * std::size_t(rows_), 0);
    }

    // Marks the tiles that the pixels [left, right] x [top, bottom] touch (both ends included);
    // the part outside the image is left out.
    void Mark(int left, int top, int right, int bottom) {
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, width_ - 1);
        bottom = std::min(bottom, height_ - 1);
        if (left > right || top > bottom) return;
        for (int row = top / TileHeight; row <= bottom / TileHeight; ++row) {
            const auto start = marked_.begin() + std::ptrdiff_t(row) * columns_;
            std::fill(start + left / TileWidth, start + right / TileWidth + 1, 1);
        }
    }

    // Calls fill(left, top, right, bottom) (right and bottom excluded) for each run of marked
    // tiles along a row of tiles, cut to the image, and unmarks them.
    template <class Fill>
    void TakeMarked(const Fill& fill) {
        for (int row = 0; row < rows_; ++row) {
            const auto start = marked_.begin() + std::ptrdiff_t(row) * columns_;
            for (int column = 0; column < columns_;) {
                if (!start[column]) {
                    ++column;
                    continue;
                }
                const int first = column;
                while (column < columns_ && start[column])
                    start[column++] = 0;
                fill(first * TileWidth, row * TileHeight, std::min(column * TileWidth, width_),
                     std::min((row + 1) * TileHeight, height_));
            }
        }
    }

private:
    int width_ = 0;
    int height_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::uint8_t> marked_;
};
