#pragma once
// Saves a chart as a picture file: a PNG image or an SVG drawing of a given
// size, painted by whatever draws that chart into a painter (the run chart,
// an ensemble's band chart), so that the file shows what the window would.
// The file is written whole: a failed export leaves what was there before.

#include <filesystem>
#include <functional>
#include <string>

#include <QByteArray>
#include <QSize>
#include <QString>

class QPainter;

class CChartExport {
public:
    // Paints a chart into the painter over (0, 0) to size.
    using Painting = std::function<void(QPainter&, QSize)>;
    enum class Format { Png, Svg };
    // The resolution an SVG drawing states its size in.
    static constexpr int PixelsPerInch = 96;

    // SVG for a file name ending in ".svg" (in any case), else PNG.
    static Format FormatOf(const QString& path);
    // The picture's bytes in the format; empty when it could not be made.
    static QByteArray Picture(const Painting& paint, QSize size, Format format);
    // Writes the picture as the file at path; empty when done, else why.
    static std::string Save(const std::filesystem::path& path, QSize size, Format format, const Painting& paint);
};
