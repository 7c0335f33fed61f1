// Screenshots of the windows under test: the window brought within 1280 x
// 800 and saved as a PNG beside the test program, for a person to look at.
#pragma once
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

inline void SalvaSchermata(QWidget* w, const char* nome) {
    w->resize(w->size().boundedTo(QSize(1280, 800)));
    const QImage img = w->grab().toImage();
    EXPECT_LE(img.width(), 1280);
    EXPECT_LE(img.height(), 800);
    EXPECT_TRUE(img.save(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(nome))));
}
