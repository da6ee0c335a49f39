// outbrax-cli chart: a saved run of the example drawn into a PNG file.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "ChartOptions.h"

namespace {

struct CliResult {
    int Exit = -1;
    QString Err;
};

CliResult RunCli(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(OUTBRAX_CLI), args);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// A command that must fail with its exit status and a message, and write
// no picture.
struct FailureCase {
    const char* What;
    QStringList Args;
    int Exit;
};

template <std::size_t N> void ExpectFailures(const FailureCase (&cases)[N], const QString& png)
{
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.What);
        const CliResult result = RunCli(c.Args);
        EXPECT_EQ(result.Exit, c.Exit);
        EXPECT_FALSE(result.Err.isEmpty());
        EXPECT_FALSE(QFile::exists(png));
    }
}

// The example model in a fresh folder, run once with a fixed seed.
class CExampleRun {
public:
    CExampleRun()
    {
        QFile::copy(QStringLiteral(OUTBRAX_SOURCE_DIR "/examples/twotowns.obmf"), Model());
        RunExit = RunCli({"run", Model(), "--config", "Baseline", "--seed", "1", "--quiet", "--results",
                          Dir.filePath("out/run")})
                      .Exit;
    }

    QString Model() const { return Dir.filePath("twotowns.obmf"); }
    QString Results() const { return Dir.filePath("out/run.rpx"); }
    QString Path(const QString& name) const { return Dir.filePath(name); }

    int RunExit = -1;

private:
    QTemporaryDir Dir;
};

// The colour most pixels of the rectangle have.
QRgb MostCommon(const QImage& image, const QRect& rect)
{
    std::map<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) ++counts[image.pixel(x, y)];
    }
    return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
               return a.second < b.second;
           })->first;
}

} // namespace

TEST(ChartCommand, DrawsTheRunIntoAPng)
{
    const CExampleRun run;
    ASSERT_EQ(run.RunExit, 0);
    const QString png = run.Path("chart.png");
    const CliResult result = RunCli({"chart", run.Results(), run.Model(), "--png", png});
    ASSERT_EQ(result.Exit, 0) << result.Err.toStdString();
    const QImage image(png);
    ASSERT_EQ(image.size(), QSize(1200, 800));
    // Two areas: a 2 x 2 grid of 600 x 400 panels, the last one empty.
    EXPECT_EQ(image.pixel(0, 300), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(600, 300), qRgb(255, 255, 255));
    EXPECT_EQ(QColor(MostCommon(image, QRect(50, 50, 500, 300))), QColor(193, 193, 193));
    EXPECT_EQ(QColor(MostCommon(image, QRect(650, 50, 500, 300))), QColor(0, 0, 0));
    EXPECT_EQ(QColor(image.pixel(900, 600)), QColor(CChartOptions::WindowBackground));
    // The population's line near the top of the configuration's plot, in a
    // column the dotted grid leaves out.
    bool population = false;
    for (int y = 20; y < 60; ++y) population = population || image.pixel(301, y) == qRgb(255, 255, 255);
    EXPECT_TRUE(population);

    const QString small = run.Path("small.png");
    ASSERT_EQ(RunCli({"chart", run.Results(), run.Model(), "--png", small, "--width", "300", "--height", "200"}).Exit,
              0);
    EXPECT_EQ(QImage(small).size(), QSize(300, 200));
}

TEST(ChartCommand, Failures)
{
    const CExampleRun run;
    ASSERT_EQ(run.RunExit, 0);
    QFile junk(run.Path("junk.rpx"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no configuration here\n");
    junk.close();
    const QString png = run.Path("chart.png");
    const FailureCase cases[] = {
        {"results missing", {"chart", run.Path("absent.rpx"), run.Model(), "--png", png}, 1},
        {"results name no configuration", {"chart", run.Path("junk.rpx"), run.Model(), "--png", png}, 1},
        {"picture not writable", {"chart", run.Results(), run.Model(), "--png", run.Path("nowhere/c.png")}, 1},
        {"model missing", {"chart", run.Results(), run.Path("absent.obmf"), "--png", png}, 2},
        {"no picture named", {"chart", run.Results(), run.Model()}, 2},
        {"width not a number", {"chart", run.Results(), run.Model(), "--png", png, "--width", "wide"}, 2},
        {"width zero", {"chart", run.Results(), run.Model(), "--png", png, "--width", "0"}, 2},
        {"one file only", {"chart", run.Results(), "--png", png}, 2},
    };
    ExpectFailures(cases, png);
}

namespace {
// A summary of two areas with one stage over cycles 0 to 10: the band runs
// from 0 to 100 and the median at 50, at point 1; point 2 holds other rows.
void WriteSummary(const QString& path, const QByteArray& header)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(header);
    for (const char* area : {"\"North, upper\"", "All areas"}) {
        for (int cycle = 0; cycle <= 10; ++cycle) {
            file.write(QStringLiteral("1,%1,%2,immune,5,50,50,0,100\n").arg(cycle).arg(QLatin1String(area)).toUtf8());
            file.write(QStringLiteral("2,%1,%2,immune,5,9,9,8,10\n").arg(cycle).arg(QLatin1String(area)).toUtf8());
        }
    }
}

const QByteArray SummaryHeader = "point,cycle,area,stage,replicates,mean,median,q05,q95\n";
} // namespace

TEST(ChartCommand, DrawsAnEnsembleSummaryAsMedianLinesOverBands)
{
    QTemporaryDir dir;
    const QString summary = dir.filePath("summary.csv");
    WriteSummary(summary, SummaryHeader);
    const QString png = dir.filePath("bands.png");
    const CliResult result = RunCli({"chart", summary, "--png", png, "--width", "400", "--height", "400"});
    ASSERT_EQ(result.Exit, 0) << result.Err.toStdString();
    const QImage image(png);
    ASSERT_EQ(image.size(), QSize(400, 400));
    // One panel per area, stacked: in each, the band's lighter green above
    // and below the median, and the plot's black above the band.
    for (const int top : {0, 200}) {
        SCOPED_TRACE(top);
        const int bottom = top + 200 - 8;
        const int plotHeight = bottom - (top + 8 + 18);
        const auto rowAt = [&](double count) { return bottom - static_cast<int>(plotHeight * count / 105.0); };
        for (const double count : {25.0, 75.0}) {
            const QColor band(image.pixel(200, rowAt(count)));
            EXPECT_EQ(band.red(), 0) << count;
            EXPECT_GT(band.green(), 40) << count;
            EXPECT_LT(band.green(), 160) << count;
        }
        EXPECT_EQ(QColor(image.pixel(200, rowAt(103.0))), QColor(0, 0, 0));
        // The median, in the stage's colour (drawn smooth, so within a row).
        int brightest = 0;
        for (int row = rowAt(50.0) - 1; row <= rowAt(50.0) + 1; ++row) {
            brightest = std::max(brightest, QColor(image.pixel(200, row)).green());
        }
        EXPECT_GT(brightest, 200);
    }
}

TEST(ChartCommand, SummaryFailures)
{
    QTemporaryDir dir;
    const QString summary = dir.filePath("summary.csv");
    WriteSummary(summary, SummaryHeader);
    const QString other = dir.filePath("other.csv");
    WriteSummary(other, "cycle,area,living\n");
    const QString png = dir.filePath("bands.png");
    const FailureCase cases[] = {
        {"no such point", {"chart", summary, "--png", png, "--point", "3"}, 1},
        {"not a summary", {"chart", other, "--png", png}, 1},
        {"summary missing", {"chart", dir.filePath("absent.csv"), "--png", png}, 1},
        {"a model besides", {"chart", summary, dir.filePath("model.obmf"), "--png", png}, 2},
        {"point not a number", {"chart", summary, "--png", png, "--point", "x"}, 2},
    };
    ExpectFailures(cases, png);
}
