// outbrax-cli chart: a saved run of the example drawn into a PNG file.

#include <gtest/gtest.h>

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
    struct Case {
        const char* What;
        QStringList Args;
        int Exit;
    };
    const QString png = run.Path("chart.png");
    const Case cases[] = {
        {"results missing", {"chart", run.Path("absent.rpx"), run.Model(), "--png", png}, 1},
        {"results name no configuration", {"chart", run.Path("junk.rpx"), run.Model(), "--png", png}, 1},
        {"picture not writable", {"chart", run.Results(), run.Model(), "--png", run.Path("nowhere/c.png")}, 1},
        {"model missing", {"chart", run.Results(), run.Path("absent.obmf"), "--png", png}, 2},
        {"no picture named", {"chart", run.Results(), run.Model()}, 2},
        {"width not a number", {"chart", run.Results(), run.Model(), "--png", png, "--width", "wide"}, 2},
        {"width zero", {"chart", run.Results(), run.Model(), "--png", png, "--width", "0"}, 2},
        {"one file only", {"chart", run.Results(), "--png", png}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const CliResult result = RunCli(c.Args);
        EXPECT_EQ(result.Exit, c.Exit);
        EXPECT_FALSE(result.Err.isEmpty());
        EXPECT_FALSE(QFile::exists(png));
    }
}
