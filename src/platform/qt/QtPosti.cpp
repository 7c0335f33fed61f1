#include "QtPosti.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <tuple>

#include "QtSchermo.h"

std::vector<QRect> PartiLibere(const QRect& area, const std::vector<QRect>& occupati) {
    std::vector<QRect> parti;
    if (area.isEmpty()) return parti;
    parti.push_back(area);
    for (const QRect& occupato : occupati) {
        const QRect o = occupato.intersected(area);
        if (o.isEmpty()) continue;
        // Each part that meets it gives the largest rectangles left of,
        // right of, above and below it.
        std::vector<QRect> nuove;
        for (const QRect& r : parti) {
            if (!r.intersects(o)) {
                nuove.push_back(r);
                continue;
            }
            if (o.left() > r.left()) nuove.emplace_back(r.topLeft(), QPoint(o.left() - 1, r.bottom()));
            if (o.right() < r.right()) nuove.emplace_back(QPoint(o.right() + 1, r.top()), r.bottomRight());
            if (o.top() > r.top()) nuove.emplace_back(r.topLeft(), QPoint(r.right(), o.top() - 1));
            if (o.bottom() < r.bottom()) nuove.emplace_back(QPoint(r.left(), o.bottom() + 1), r.bottomRight());
        }
        // A part inside another is no largest one (of two equal, the first stays).
        parti.clear();
        for (size_t i = 0; i < nuove.size(); ++i) {
            bool dentro = false;
            for (size_t j = 0; j < nuove.size() && !dentro; ++j)
                dentro = j != i && nuove[j].contains(nuove[i]) && (nuove[j] != nuove[i] || j < i);
            if (!dentro) parti.push_back(nuove[i]);
        }
    }
    return parti;
}

QRect PostoLibero(const QRect& area, const QRect& preferito, QSize minimo, const std::vector<QRect>& occupati,
                  bool fermo) {
    const QSize voluta = preferito.size().expandedTo(minimo);
    QRect scelto;
    // What the frame loses of its preferred size and how far it goes (the
    // other way round for a window that stays where it is).
    std::tuple<int64_t, int64_t> migliore{-1, -1};
    const auto prova = [&](const QRect& r) {
        const int64_t perso = int64_t{voluta.width()} * voluta.height() - int64_t{r.width()} * r.height();
        const int64_t distanza = int64_t{std::abs(r.x() - preferito.x())} + std::abs(r.y() - preferito.y());
        const std::tuple<int64_t, int64_t> punti =
            fermo ? std::make_tuple(distanza, perso) : std::make_tuple(perso, distanza);
        if (scelto.isNull() || punti < migliore) {
            scelto = r;
            migliore = punti;
        }
    };
    for (const QRect& parte : PartiLibere(area, occupati)) {
        if (parte.width() < minimo.width() || parte.height() < minimo.height()) continue;
        // As large as the part lets it, as near its corner as it can be.
        const QSize s = voluta.boundedTo(parte.size());
        prova(QRect(QPoint(std::clamp(preferito.x(), parte.left(), parte.right() + 1 - s.width()),
                           std::clamp(preferito.y(), parte.top(), parte.bottom() + 1 - s.height())),
                    s));
        // Its corner kept where it can, smaller as the part ends.
        const QPoint p(std::clamp(preferito.x(), parte.left(), parte.right() + 1 - minimo.width()),
                       std::clamp(preferito.y(), parte.top(), parte.bottom() + 1 - minimo.height()));
        prova(QRect(p, voluta.boundedTo(QSize(parte.right() + 1 - p.x(), parte.bottom() + 1 - p.y()))));
    }
    return scelto;
}

Posti PostiAccanto(const QRect& area, const QRect& nuova, QSize minimaNuova, const QRect& tenuta, QSize minimaTenuta,
                   const std::vector<QRect>& altre) {
    // A few pixels between them: a frame the desktop draws a little larger
    // than foreseen (a border on a window it frames later) stays clear.
    const auto largo = [](const QRect& r) {
        return r.adjusted(-DISTACCO_IN_VISTA, -DISTACCO_IN_VISTA, DISTACCO_IN_VISTA, DISTACCO_IN_VISTA);
    };
    if (const QRect libero = PostoLibero(area, nuova, minimaNuova, {largo(tenuta)}); !libero.isNull())
        return {libero, tenuta};
    // The kept window makes room: the new one in a corner of the area, at
    // its preferred size or at its least, the kept one beside it, clear of
    // the other windows too where it can be.
    const QSize minima = minimaTenuta.boundedTo(tenuta.size());
    const QSize voluta = nuova.size().expandedTo(minimaNuova).boundedTo(area.size());
    const auto area64 = [](const QSize& s) { return int64_t{s.width()} * s.height(); };
    for (const bool evitaAltre : {true, false}) {
        Posti scelti;
        // How far the kept window goes and what it loses of its size, then
        // the same of the new one: the kept one stays where it is if it
        // can, and the new one gives way first.
        std::tuple<int64_t, int64_t, int64_t, int64_t> migliore{-1, -1, -1, -1};
        for (const QSize s : {voluta, minimaNuova}) {
            if (s.width() > area.width() || s.height() > area.height()) continue;
            const QPoint angoli[] = {area.topLeft(), QPoint(area.right() + 1 - s.width(), area.top()),
                                     QPoint(area.left(), area.bottom() + 1 - s.height()),
                                     QPoint(area.right() + 1 - s.width(), area.bottom() + 1 - s.height())};
            for (const QPoint& angolo : angoli) {
                const QRect n(angolo, s);
                std::vector<QRect> occupati{largo(n)};
                if (evitaAltre)
                    for (const QRect& a : altre) occupati.push_back(largo(a));
                const QRect t = PostoLibero(area, tenuta, minima, occupati, true);
                if (t.isNull()) continue;
                const std::tuple<int64_t, int64_t, int64_t, int64_t> punti{
                    int64_t{std::abs(t.x() - tenuta.x())} + std::abs(t.y() - tenuta.y()),
                    area64(tenuta.size()) - area64(t.size()), area64(voluta) - area64(s),
                    int64_t{std::abs(n.x() - nuova.x())} + std::abs(n.y() - nuova.y())};
                if (scelti.nuova.isNull() || punti < migliore) {
                    scelti = {n, t};
                    migliore = punti;
                }
            }
        }
        if (!scelti.nuova.isNull()) return scelti;
    }
    // No room for both: the new one where it was asked, inside the area.
    const QSize s = nuova.size().boundedTo(area.size());
    const QPoint p(std::clamp(nuova.x(), area.left(), std::max(area.left(), area.right() + 1 - s.width())),
                   std::clamp(nuova.y(), area.top(), std::max(area.top(), area.bottom() + 1 - s.height())));
    return {QRect(p, s), tenuta};
}

namespace {

// The property that marks a window kept in sight, holding its least size.
constexpr const char* IN_VISTA = "vornInVista";

// The window kept in sight that shows, other than `escluso`, or null.
QWidget* TenutaInVista(const QWidget* escluso) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != escluso && w->isVisible() && !w->isMinimized() && w->property(IN_VISTA).isValid()) return w;
    return nullptr;
}

}  // namespace

void SegnaInVista(QWidget* finestra, QSize minima) {
    if (finestra) finestra->setProperty(IN_VISTA, minima);
}

QRect AreaSottoLeBarre(const QWidget* finestra) {
    QMainWindow* principale = nullptr;
    for (const QWidget* o = finestra ? finestra->parentWidget() : nullptr; o && !principale;
         o = o->window()->parentWidget())
        principale = qobject_cast<QMainWindow*>(o->window());
    if (!principale || !principale->isVisible()) {
        principale = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMainWindow*>(w);
                m && m->isVisible() && qobject_cast<QMdiArea*>(m->centralWidget()))
                principale = m;
    }
    if (!principale || !principale->centralWidget()) return QRect();
    const QWidget* c = principale->centralWidget();
    QRect area(c->mapToGlobal(QPoint(0, 0)), c->size());
    if (const QScreen* schermo = principale->screen()) area &= schermo->availableGeometry();
    return area;
}

void PosizionaFuoriDaInVista(QWidget* finestra, const QRect& area, const QPoint& angolo) {
    if (!finestra || !finestra->isWindow()) return;
    QWidget* tenuta = TenutaInVista(finestra);
    if (!tenuta || area.isEmpty()) {
        SpostaCornice(finestra, angolo);
        return;
    }
    // Its layout sets its size now, as it would when shown.
    if (QLayout* l = finestra->layout()) l->activate();
    const QRect cornice = CorniceSulloSchermo(finestra);
    const QSize bordi = cornice.size() - finestra->size();
    const QRect altra = CorniceSulloSchermo(tenuta);
    const QSize bordiAltra = altra.size() - tenuta->size();
    const QSize minima = finestra->minimumSize().expandedTo(finestra->minimumSizeHint()) + bordi;
    const QSize minimaAltra = tenuta->property(IN_VISTA).toSize() + bordiAltra;
    // The other windows beside the main window, which the kept one leaves
    // in sight too where it makes room.
    std::vector<QRect> altre;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != finestra && w != tenuta && w->isVisible() && !w->isMinimized() &&
            !qobject_cast<const QMainWindow*>(w) &&
            (w->windowType() == Qt::Tool || w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
            altre.push_back(CorniceSulloSchermo(w));
    const Posti posti = PostiAccanto(area, QRect(angolo, cornice.size()), minima, altra, minimaAltra, altre);
    // Moved only when it must: a window the desktop has still to frame
    // stays where its frame is to come.
    if (posti.tenuta.size() != altra.size()) tenuta->resize(posti.tenuta.size() - bordiAltra);
    if (posti.tenuta.topLeft() != altra.topLeft()) SpostaCornice(tenuta, posti.tenuta.topLeft());
    finestra->resize(posti.nuova.size() - bordi);
    SpostaCornice(finestra, posti.nuova.topLeft());
}

void PosizionaFuoriDaInVista(QWidget* finestra) {
    if (!finestra || !TenutaInVista(finestra)) return;
    PosizionaFuoriDaInVista(finestra, AreaSottoLeBarre(finestra), CorniceSulloSchermo(finestra).topLeft());
}
