/*
 * Works out once, per axis, which source pixels each scaled pixel covers and with what weight,
 * then draws scaled rows from those tables. Update redraws the rows whose source rows have changed
 * and leaves the others as they were, so the first call must cover the whole source. The scratch
 * rows are shared between calls, so one scaler serves one thread at a time.
 */
#include "platform/capture/scaler.h"

#include <algorithm>

namespace capture {

Scaler::Scaler(int source_width, int source_height, int width, int height)
    : columns_(Footprints(source_width, width)),
      rows_(Footprints(source_height, height)),
      column_means_(source_width),
      blended_row_(source_width),
      pixels_(static_cast<std::size_t>(width) * height) {}

// Positions count in units of which a source pixel has `length`, and a scaled one `source_length`.
std::vector<Scaler::Footprint> Scaler::Footprints(int source_length, int length) {
    constexpr std::int64_t kWhole = 256;
    std::vector<Footprint> footprints(length);
    for (std::int64_t i = 0; i < length; ++i) {
        const std::int64_t start = i * source_length;
        Footprint& footprint = footprints[i];
        footprint.first = static_cast<int>(start / length);
        // Rounding the running total, and not each weight, keeps the sum exact.
        for (std::int64_t next = footprint.first + 1, total = 0; total < kWhole; ++next) {
            // From 3 pixels to 2, the first scaled pixel spans 0 to 3 and a source pixel 2 units:
            // covered is 2, then 3, the totals 171 and 256, the weights 171 and 85.
            const std::int64_t covered = std::min<std::int64_t>(next * length - start, source_length);
            const std::int64_t new_total = (covered * kWhole + source_length / 2) / source_length;
            footprint.weights.push_back(static_cast<std::uint32_t>(new_total - total));
            total = new_total;
        }
    }
    return footprints;
}

Rows Scaler::Update(const std::uint32_t* source, const Rows& changed) {
    Rows drawn;
    for (std::size_t y = 0; y < rows_.size(); ++y) {
        const Footprint& rows = rows_[y];
        const int end = rows.first + static_cast<int>(rows.weights.size());
        if (rows.first < changed.end() && end > changed.first) {
            ScaleRow(source, rows, &pixels_[y * columns_.size()]);
            drawn = Unite(drawn, {static_cast<int>(y), 1});
        }
    }
    return drawn;
}

// Blends the source rows into one row first and then averages along that row, so the vertical work
// is done once per column, however many scaled pixels use it.
void Scaler::ScaleRow(const std::uint32_t* source, const Footprint& rows, std::uint32_t* out) {
    const std::size_t source_width = column_means_.size();
    Mean* const means = column_means_.data();
    // Fresh means carry the rounding half. With weights adding up to 256, a channel's sum is at
    // most 255 * 256 + 128 = 65408, which stays within its 16 bits.
    std::fill_n(means, source_width, Mean{});
    const std::uint32_t* row = source + rows.first * source_width;
    for (const std::uint32_t weight : rows.weights) {
        for (std::size_t x = 0; x < source_width; ++x) {
            means[x].Add(row[x], weight);
        }
        row += source_width;
    }
    std::transform(means, means + source_width, blended_row_.data(),
                   [](const Mean& mean) { return mean.pixel(); });

    for (const Footprint& columns : columns_) {
        Mean mean;
        const std::uint32_t* pixel = blended_row_.data() + columns.first;
        for (const std::uint32_t weight : columns.weights) {
            mean.Add(*pixel++, weight);
        }
        *out++ = mean.pixel();
    }
}

}  // namespace capture
