#pragma once
// Texts kept in the program's Windows code page, CP1251.
#include <QByteArrayView>
#include <QString>

QString FromCp1251(QByteArrayView bytes);
