// Windows that open beside a window kept in sight (the error list): a
// window opened while it shows (the analysis results, the summary of the
// safety factors, the results' tables) opens where it covers none of it,
// smaller when it must, and the window kept in sight makes room (narrower,
// else aside) only where no place is left for the other even at its least
// size. The rule works on the frames as rectangles (PostoLibero,
// PostiAccanto); the windows follow it through PosizionaFuoriDaInVista.
#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

// The parts of `area` free of every rectangle of `occupati`: the largest
// rectangles inside the area that meet none of them (none of them inside
// another).
std::vector<QRect> PartiLibere(const QRect& area, const std::vector<QRect>& occupati);

// The frame a window takes inside `area`, meeting none of `occupati`:
// `preferito` itself when it lies clear inside the area; otherwise, in the
// free part that keeps it largest (its size bounded by the part's, never
// below `minimo`), as near the preferred corner as that part allows. With
// `fermo`, the window stays as near its corner as it can first, smaller
// where a part ends, and only then as large as it can. Empty when no free
// part holds `minimo`.
QRect PostoLibero(const QRect& area, const QRect& preferito, QSize minimo, const std::vector<QRect>& occupati,
                  bool fermo = false);

// The room left between the frame of the window kept in sight and those of
// the windows beside it.
inline constexpr int DISTACCO_IN_VISTA = 4;

// A new window and the window kept in sight, each frame with its least size.
struct Posti {
    QRect nuova;
    QRect tenuta;
};
// Where the new window goes inside `area` clear of the window kept in
// sight, DISTACCO_IN_VISTA away from it (PostoLibero: the kept one stays as
// it is). Where no free part holds the new one even at its least size, the
// new one takes a corner of the area, at its preferred size or at its
// least, and the kept one a place in what is left (PostoLibero, `fermo`:
// where it is, narrower or shorter, if it can), never below its least size
// and clear of the `altre` (the other windows open) where it can be: of
// those, the one that moves the kept window least, then keeps it largest,
// then keeps the new one largest and nearest its place. Where even that
// fails (an area smaller than both least sizes) the new window goes to its
// preferred place inside the area and the kept one stays.
Posti PostiAccanto(const QRect& area, const QRect& nuova, QSize minimaNuova, const QRect& tenuta, QSize minimaTenuta,
                   const std::vector<QRect>& altre = {});

// Marks a window (the error list) as kept in sight by the windows opened
// beside it while it shows; `minima` is the least size of its client when
// it makes room for them.
void SegnaInVista(QWidget* finestra, QSize minima);

// The room the windows beside the main window open in: its area below the
// menu and tool bars (the main window its owners lead to, else the one
// shown), within the available area of the screen (the screen less the
// panels). Empty without a main window shown.
QRect AreaSottoLeBarre(const QWidget* finestra);

// Places a window that opens (or is shown again) clear of the windows
// kept in sight that show (PostiAccanto, on the frames as the desktop
// draws them or will draw them): inside `area`, at `angolo` (its frame's
// corner) when that place is clear; a kept window that must make room is
// moved and narrowed, clear of the other windows open where it can be.
// Without a window kept in sight shown, the window is only moved to
// `angolo`. The window's least size is the one its layout needs.
void PosizionaFuoriDaInVista(QWidget* finestra, const QRect& area, const QPoint& angolo);
// The same inside AreaSottoLeBarre, from where the window is; nothing
// without a window kept in sight shown.
void PosizionaFuoriDaInVista(QWidget* finestra);
