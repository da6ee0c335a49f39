/*
 * Turns a painting callback into PNG or SVG bytes in memory and only then hands them to the
 * whole-file writer, so nothing reaches the disk unless encoding succeeded. Both encoders return
 * an empty array on any failure, and Save reads that as the single sign that making the picture
 * failed.
 */
#include "ChartExport.h"

#include <string_view>

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "WholeFileWriter.h"

namespace {

QByteArray PngOf(const CChartExport::Painting& paint, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // A null image, as for an empty or too large size, leaves no pixels to paint into.
    if (image.isNull()) return {};
    QPainter painter(&image);
    paint(painter, size);
    // The painter is ended before saving, so the image is no longer being painted while it is
    // encoded.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return {};
    return bytes;
}

QByteArray SvgOf(const CChartExport::Painting& paint, QSize size)
{
    // An empty size would give a drawing with no area, so it counts as a failure, like PNG's null
    // image.
    if (size.isEmpty()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator drawing;
    drawing.setOutputDevice(&buffer);
    // Drawn in the picture's own pixels; its width and height, which the
    // drawing states in millimetres, are those pixels at the 96 to an inch
    // that web pages and drawing programs take a pixel for.
    drawing.setResolution(CChartExport::PixelsPerInch);
    drawing.setSize(size);
    drawing.setViewBox(QRect(QPoint(0, 0), size));
    QPainter painter;
    if (!painter.begin(&drawing)) return {};
    paint(painter, size);
    painter.end();
    return bytes;
}

} // namespace

CChartExport::Format CChartExport::FormatOf(const QString& path)
{
    return QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0 ? Format::Svg
                                                                                              : Format::Png;
}

QByteArray CChartExport::Picture(const Painting& paint, QSize size, Format format)
{
    return format == Format::Svg ? SvgOf(paint, size) : PngOf(paint, size);
}

std::string CChartExport::Save(const std::filesystem::path& path, QSize size, Format format, const Painting& paint)
{
    std::error_code ec;
    // The error code keeps a failed check from throwing, and a path that does not exist yet is
    // simply not a folder.
    if (std::filesystem::is_directory(path, ec)) return "it is a folder, not a file";
    const QByteArray bytes = Picture(paint, size, format);
    if (bytes.isEmpty()) {
        return format == Format::Svg ? "the picture could not be drawn as SVG" : "the picture could not be encoded as PNG";
    }
    return CWholeFileWriter::Write(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
