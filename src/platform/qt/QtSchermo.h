// Windows in their place on the desktop: every top-level window, as it
// shows, is made no larger than the available area of its screen (the
// desktop less the panels) and moved inside it with its title bar on the
// screen, and while the main window shows, below its menu and tool bars
// (no taller than the room there); the graphic windows live as maximised children of the main
// window's multiple-document area; a modal dialog comes above the window
// that was active when it opened, stay-on-top windows included, and stays
// above every window of the program, whichever the user clicks and
// whichever is shown after it, under any window manager.
#pragma once

class QDialog;
class QMdiArea;
class QMdiSubWindow;
class QPoint;
class QRect;
class QWidget;

// Brings one window within the available area of its screen, and below
// the bars of the main window shown.
void AdattaAlloSchermo(QWidget* finestra);
// The frame of a window on the screen, as it is or as it will be once the
// desktop has framed a window just shown (its frame then estimated from
// the program's framed windows).
QRect CorniceSulloSchermo(const QWidget* finestra);
// Moves a window so that the corner of its frame is at `angolo`: a window
// shown that the desktop has still to frame has its client put where it
// will be inside that frame.
void SpostaCornice(QWidget* finestra, const QPoint& angolo);
// From now on every top-level window of the application fits its screen
// when shown, and the modal windows open stay above the other windows:
// - a modal window belongs on the desktop to the window it opened over (the
//   modal window open before it, else the active window, else the main
//   window), unless its owner is shown: every window manager keeps a
//   window above the one it is transient for;
// - a window shown or raised while a modal window blocks it (the error
//   list, the results' tables, the main window) has the modal windows open
//   raised again above it at the next turn of the events, in the order
//   they were shown, each with the windows it belongs to on the desktop,
//   the last one of them activated (the keys go to the window in sight),
//   and the free windows then in sight above them all
//   (MostraFinestraLibera: raised where a window covers them); so has, on
//   X11, a window the desktop stacks above a modal window that blocks it or
//   makes active (the user clicked it: a window manager raises it above a
//   dialog that belongs to another window), as the X server stacks them,
//   asked again at the desktop's later changes until the window manager
//   has done it (a few times for one stacking);
// - on X11, a free window the desktop stacks below another window of the
//   program (mapped or raised over it) is raised again, dialogs open or not;
// - a modal window is kept on top while, and only while, a window that
//   stays on top shows (its own flag, where the window manager keeps it on
//   top; the free windows apart) or a modal window before it stays on top:
//   the flag goes as soon as that window hides, and when the modal window
//   hides;
// - a window that stays on top and that a modal window blocks has its flag
//   set aside meanwhile, its layer too where the window manager keeps one
//   of its own (a click on it would otherwise raise it over the dialog kept
//   on top beside it), and takes it back once none blocks it;
// - a modal window that closes with the keys gives them back to the window
//   it belongs to (or to the modal window under it), also where the user
//   went to another program while it was open.
// A modal window shown goes above those open before it.
void InstallaAdattamentoSchermo();

// The multiple-document area of the main window that holds a widget (the
// central widget of its top-level window), or null.
QMdiArea* AreaMdiDi(QWidget* w);
// The child window of a multiple-document area that holds a window, or null.
QMdiSubWindow* FiglioMdi(QWidget* finestra);
// Shows a window as a maximised child of the multiple-document area of its
// owner's window (added on the first call; the child goes when the window
// is destroyed) and makes it the active child. False, with nothing done,
// when the owner's window has no such area: the caller shows it on its own.
bool MostraFiglioMdi(QWidget* finestra, QWidget* proprietario);
// Closes a window: through its frame in the area when it is a child of one
// (the frame asks the window, and both go), otherwise the window itself.
void ChiudiFinestra(QWidget* finestra);
// The visible children of an area side by side, from the first opened at
// the left, each as high as the area and sharing its width.
void AffiancaFigliMdi(QMdiArea* area);
// The visible children of an area one over the other, from the first
// opened, each moved right and down by a title bar and as large as the rest
// of the area leaves it (never below its minimum size); the last on top.
void CascataFigliMdi(QMdiArea* area);

// A window of tables beside the main window (the results' tables): a tool
// window of the main window (it stays above its owner and never above other
// programs; a window without an owner is given the visible main window), Esc
// closes it, and when the main window is shown it opens inside it at the top
// left of the multiple-document area, below the menu and the tool bars (each
// further table one title bar lower and to the right), no larger than the
// area. Called once, before the window is shown.
void ApriSottoLeBarre(QWidget* finestra);
// The placing alone, for the tool windows that keep their own kind (the
// profile's coordinates, the details of a surface, the stop window of a
// long work): inside the main window below its menu and tool bars, one
// title bar lower and to the right for each window placed so already open,
// no larger than the area; where that place lies on another window shown
// (the error list), where it covers none (PosizionaInVista). Called before
// the window is first shown.
void PosizionaSottoLeBarre(QWidget* finestra);

// A window placed where it covers none of the other windows shown and none
// of them covers it (the stop window of a long work, which stays above the
// others while it shows; a table that would lie on the error list):
// inside the main window's area below its bars
// (else the screen's available area), where it is when that place is still
// clear, else at the first clear place of: the area's top left corner (where
// it first opens), its other corners, beside each window shown; where it
// covers least when none is clear.
void PosizionaInVista(QWidget* finestra);

// Whether another window of the program that the desktop shows lies above
// the window given (a free one apart), as the X server stacks them: false
// for a window the window manager has still to map (it maps it where it
// keeps it, and a window mapped over it later is seen then); true where
// that cannot be told (another platform). A window manager may take a
// window raised by its program for one to activate (xfwm4 gives it the
// keys, also for a raise it handles once it maps the window): the free
// windows are raised only where they are covered.
bool SottoUnAltraFinestra(const QWidget* finestra);

// The window a new modal window opens over: the modal window open, else the
// active window, else the main window shown, else none. A window marked free (the stop window, which
// answers over every other) never owns one: its owner's window stands for
// it. `escluso`: the new window itself, never its own owner.
QWidget* FinestraOspite(const QWidget* escluso = nullptr);

// While it lives, a modal dialog comes above the window active when it was
// made (FinestraOspite: it is given that window as its parent on the
// desktop); it stays on top when that window or another visible one does,
// the free ones apart, which stay above it, and is raised once shown; the
// dialog's own flags come back when it hides, or as soon as no window that
// stays on top shows any more.
// The same for a dialog that goes when it closes (nothing to give back):
// whether the stay-on-top flag was added.
bool PortaInPrimoPiano(QDialog* dialogo);

// A modal dialog shown without an event loop of its own (from the events a
// long work lets through, where a loop would hold the work below it): it
// comes above its owner as PortaInPrimoPiano brings it, goes when it
// closes, and the call returns at once; its answer comes by its `finished`
// signal.
void MostraSenzaCiclo(QDialog* dialogo);

class ModaleInPrimoPiano {
public:
    explicit ModaleInPrimoPiano(QDialog* dialogo);
    ~ModaleInPrimoPiano();
    ModaleInPrimoPiano(const ModaleInPrimoPiano&) = delete;
    ModaleInPrimoPiano& operator=(const ModaleInPrimoPiano&) = delete;

private:
    QDialog* dialogo_;
};
