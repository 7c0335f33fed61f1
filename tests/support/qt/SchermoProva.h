// The screen of a test program: the offscreen platform given one screen of
// the size asked, before the application exists (call it while the
// program's statics are built). The description goes to the scratch folder
// of this process, so that test programs run side by side never share one,
// and goes with it.
// VORN_SCHERMO_PROVA ("1600x1000") gives another size for a run. Several
// screens side by side for a program that tries its windows on each.
#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

#include "AmbienteProva.h"

// Screens side by side from the left, each of the size given (the first
// the primary one), described as ImpostaSchermoProva describes one.
inline bool ImpostaSchermiProva(const std::vector<QSize>& schermi) {
    QStringList voci;
    QStringList nome;
    int x = 0;
    for (size_t i = 0; i < schermi.size(); ++i) {
        voci << QStringLiteral(R"({"name":"s%1","x":%2,"y":0,"width":%3,"height":%4,)"
                               R"("logicalDpiX":96,"logicalDpiY":96})")
                    .arg(i + 1)
                    .arg(x)
                    .arg(schermi[i].width())
                    .arg(schermi[i].height());
        nome << QStringLiteral("%1x%2").arg(schermi[i].width()).arg(schermi[i].height());
        x += schermi[i].width();
    }
    const QString file = QDir(QString::fromStdString(CartellaProcessoProva().string()))
                             .filePath(QStringLiteral("schermo_%1.json").arg(nome.join(QLatin1Char('_'))));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(QStringLiteral(R"({"screens":[%1]})").arg(voci.join(QLatin1Char(','))).toUtf8());
    f.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + file.toLocal8Bit());
    return true;
}

inline bool ImpostaSchermoProva(int larghezza, int altezza) {
    const QStringList altro = qEnvironmentVariable("VORN_SCHERMO_PROVA").split(QLatin1Char('x'));
    if (altro.size() == 2 && altro[0].toInt() > 0 && altro[1].toInt() > 0) {
        larghezza = altro[0].toInt();
        altezza = altro[1].toInt();
    }
    return ImpostaSchermiProva({QSize(larghezza, altezza)});
}
