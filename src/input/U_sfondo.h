// The background picture of the graphical input: a metafile or an image
// shown under the model as a tracing aid. It outlives the window: a picture
// loaded stays loaded when the window is closed and opened again.
#pragma once
#include <QImage>
#include <QPicture>
#include <QRectF>
#include <memory>
#include <string>

#include "U_defgrph.h"  // SpostamentoSfondo: offset of the picture, logical units; (0, 0) after loading

// The picture when it came from a metafile (played into a picture of its
// own: SfondoRiquadro is the rectangle of the metafile's units it covers).
extern std::unique_ptr<QPicture> SfondoMetafile;
extern QRectF SfondoRiquadro;
// The picture when it came from an image file; at most one of the two exists.
extern std::unique_ptr<QImage> SfondoBitmap;
extern int SfondoCaricato;       // a picture is loaded
extern int SfondoVisibile;       // the picture is shown
extern int SpostaSfondo;         // mouse presses move the picture instead of editing

// Plays a Windows metafile (placeable or not) into a picture: the records of
// lines, polylines, polygons, rectangles, ellipses and texts with their
// pens, brushes and fonts; other records are skipped. Every size is checked
// against the bytes read. False, the picture untouched, when the bytes are
// no metafile or hold nothing to draw.
bool LeggiMetafile(const std::string& dati, QPicture& picture, QRectF& riquadro);
