/*
 * Draws the start-up picture into a pixmap and shows it in at most one frameless, always-on-top
 * window, which the file-level Shown pointer tracks. ShowOver creates a window only when none is
 * shown. The window centres itself on the primary screen, filters every event of the application
 * and schedules HideNow after three seconds. HideNow clears Shown before closing, so a later call
 * from the timer or a press does nothing. Closing deletes the window, and its destructor removes
 * the filter and clears Shown if Shown still points at it.
 */
#include "splash.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <cmath>

namespace {
CSplashWindow* Shown = nullptr;
constexpr int ShowMilliseconds = 3000;
constexpr QSize PictureSize(400, 240);

// An epidemic curve: a bell-shaped wave of cases over time.
QPainterPath EpidemicCurve(const QRectF& box)
{
    QPainterPath path(box.bottomLeft());
    // 101 points from t = 0 to 1: the wave reaches the top of the box at t = 0.4 (cases = 1) and
    // falls to about 0.37 of the height at t = 0.27 and t = 0.53.
    for (int i = 0; i <= 100; ++i) {
        const double t = i / 100.0;
        const double cases = std::exp(-std::pow((t - 0.4) / 0.13, 2));
        path.lineTo(box.left() + t * box.width(), box.bottom() - cases * box.height());
    }
    return path;
}
} // namespace

QPixmap CSplashWindow::Picture()
{
    QPixmap picture(PictureSize);
    picture.fill(QColor(20, 28, 48));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF curveBox(40, 120, 320, 90);
    painter.setPen(QPen(QColor(120, 130, 150), 1));
    painter.drawLine(curveBox.bottomLeft(), curveBox.bottomRight());
    painter.setPen(QPen(QColor(255, 80, 80), 3));
    painter.drawPath(EpidemicCurve(curveBox));
    painter.setPen(Qt::white);
    QFont title = painter.font();
    title.setPointSize(30);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(0, 20, PictureSize.width(), 50), Qt::AlignCenter, QStringLiteral("Vantrel"));
    QFont version = painter.font();
    version.setPointSize(12);
    version.setBold(false);
    painter.setFont(version);
    painter.drawText(QRect(0, 72, PictureSize.width(), 24), Qt::AlignCenter, QStringLiteral("Version 5.0"));
    return picture;
}

CSplashWindow::CSplashWindow(QWidget* mainWindow)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      MainWindow(mainWindow), Image(Picture())
{
    setObjectName(QStringLiteral("CSplashWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Image.size());
    // Centres the window on the primary screen; when there is none, it is moved relative to an
    // empty rectangle.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
    move(screen.center() - rect().center());
    qApp->installEventFilter(this);
    // The timer is tied to this window, so it is dropped if the window is deleted first; HideNow
    // acts on whatever Shown points to when it fires.
    QTimer::singleShot(ShowMilliseconds, this, [] { HideNow(); });
}

CSplashWindow::~CSplashWindow()
{
    qApp->removeEventFilter(this);
    if (Shown == this) Shown = nullptr;
}

void CSplashWindow::ShowOver(QWidget* mainWindow)
{
    if (Shown) return;
    Shown = new CSplashWindow(mainWindow);
    Shown->show();
}

bool CSplashWindow::IsShown() { return Shown != nullptr; }

void CSplashWindow::HideNow()
{
    if (!Shown) return;
    CSplashWindow* window = Shown;
    // Shown is cleared before the window closes so that calls made meanwhile return at once;
    // WA_DeleteOnClose makes close delete the window, which is why MainWindow is read beforehand.
    Shown = nullptr;
    qApp->removeEventFilter(window);
    QWidget* mainWindow = window->MainWindow;
    window->close();
    if (mainWindow) mainWindow->update();
}

void CSplashWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, Image);
}

bool CSplashWindow::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        HideNow();
        // Returning true consumes the press, so the key or click that hides the picture reaches no
        // other widget.
        return true;
    default:
        return false;
    }
}
