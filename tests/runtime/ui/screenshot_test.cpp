/*
 * Opens the sample window, grabs it as an image and judges from the pixels whether its Chinese
 * captions were really drawn. One helper measures how much of an image is not background, the
 * other draws a single caption so that two captions can be compared. The picture is also saved in
 * a folder beside the program's own, under a name that carries the backend.
 */
#include "runtime/ui/statictext.h"
#include "samplewindows.h"
#include "support/uitest.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

using namespace pelmo;

namespace {

using ScreenshotTest = pelmo::test::WindowTest;

// Share of pixels that differ from the most common colour (the background).
double inkShare(const QImage& img, int* colours) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ++counts[img.pixel(x, y)];
    int background = 0;
    for (int n : counts) background = qMax(background, n);
    if (colours) *colours = static_cast<int>(counts.size());
    // If the commonest colour fills 90 pixels of a 10 by 10 image, the share is (100 - 90) / 100 =
    // 0.1. An empty image gives 0 instead of a division by zero.
    const double all = double(img.width()) * img.height();
    return all > 0 ? (all - background) / all : 0;
}

QImage render(const QString& text) {
    StaticText label(text);
    QFont f = label.font();
    f.setPointSize(16);
    label.setFont(f);
    label.resize(120, 40);
    return label.grab().toImage();
}

TEST_F(ScreenshotTest, AWindowWithChineseCaptionsIsDrawnWithTheirGlyphs) {
    exec("CREATE TABLE t_sample (code varchar(10) NOT NULL PRIMARY KEY, name varchar(20))");
    sample::registerSampleWindows(*registry);
    ASSERT_EQ(registry->openWindow("w_sample"), 1);
    Window* w = registry->window("w_sample");
    ASSERT_TRUE(w);
    w->host()->resize(640, 420);
    // The resize has to be worked through by the event loop before the grab, or the picture could
    // show the old layout.
    pelmo::test::processEvents();

    const QImage shot = w->host()->grab().toImage();
    const QString dir = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString file = dir + QStringLiteral("/w_sample-%1.png").arg(pelmo::test::backendName());
    ASSERT_TRUE(shot.save(file)) << file.toStdString();

    int colours = 0;
    EXPECT_GT(inkShare(shot, &colours), 0.02) << file.toStdString();
    EXPECT_GT(colours, 8);

    // With no font for the characters both captions would be drawn as the same empty boxes.
    const QImage add = render("增加");
    const QImage del = render("删除");
    EXPECT_GT(inkShare(add, nullptr), 0.01);
    EXPECT_NE(add, del);
}

}  // namespace
