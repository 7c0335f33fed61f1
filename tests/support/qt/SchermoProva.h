// The screen of a test program: the offscreen platform given one screen of
// the size asked, before the application exists (call it while the
// program's statics are built). The description goes to the scratch folder
// of this process, so that test programs run side by side never share one,
// and goes with it.
// VORN_SCHERMO_PROVA ("1600x1000") gives another size for a run.
#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include "AmbienteProva.h"

inline bool ImpostaSchermoProva(int larghezza, int altezza) {
    const QStringList altro = qEnvironmentVariable("VORN_SCHERMO_PROVA").split(QLatin1Char('x'));
    if (altro.size() == 2 && altro[0].toInt() > 0 && altro[1].toInt() > 0) {
        larghezza = altro[0].toInt();
        altezza = altro[1].toInt();
    }
    const QString file = QDir(QString::fromStdString(CartellaProcessoProva().string()))
                             .filePath(QStringLiteral("schermo_%1x%2.json").arg(larghezza).arg(altezza));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(QStringLiteral(R"({"screens":[{"name":"s1","x":0,"y":0,"width":%1,"height":%2,)"
                           R"("logicalDpiX":96,"logicalDpiY":96}]})")
                .arg(larghezza)
                .arg(altezza)
                .toUtf8());
    f.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + file.toLocal8Bit());
    return true;
}
