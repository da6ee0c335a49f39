#pragma once
// The picture shown while the program starts: a borderless window the size
// of the picture, centred, that goes after three seconds or at the first
// key or mouse-button press anywhere in the program (that press is used up).

#include <QPixmap>
#include <QWidget>

class CSplashWindow : public QWidget {
    Q_OBJECT
public:
    // Shows the one splash window over the given window.
    static void ShowOver(QWidget* mainWindow);
    static bool IsShown();
    static void HideNow();

    // The program's picture: its name, its version and an epidemic curve.
    static QPixmap Picture();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CSplashWindow(QWidget* mainWindow);
    ~CSplashWindow() override;

    QWidget* MainWindow;
    QPixmap Image;
};
