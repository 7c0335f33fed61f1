// The face that the windows and their data-bound controls show to the core:
// a bound field can commit the text typed into it to its program variable
// and show the variable again; a control tells its kind and visits its
// children in order, so that the helpers can walk a window's controls.
//
// The bound controls of the user interface implement these interfaces (or
// are wrapped by small adapters that do); the core never sees a widget.
#pragma once
#include <functional>

// The kinds of control that the walks over a window tell apart.
enum TipoControllo {
    tcAltro,        // any other control: not visited
    tcPageControl,  // a page control: its children are tab sheets
    tcTabSheet,     // one page of a page control
    tcPanel,        // a panel
    tcGroupBox,     // a group box
    tcEdit,         // an edit box (a bound field when Campo() answers one)
};

// A data-bound field.
class CampoLegato {
public:
    virtual ~CampoLegato() = default;
    // Commits the current text to the bound variable, converted back to the
    // internal unit and checked against the field's range.
    virtual void GetValue() = 0;
    // Reads the bound variable again and shows it in the display unit; does
    // nothing for an unbound field.
    virtual void Aggiorna() = 0;
};

// One control of a window (the window itself included).
class ControlloForm {
public:
    virtual ~ControlloForm() = default;
    virtual TipoControllo Tipo() const = 0;
    // For a tab sheet: whether its tab is shown.
    virtual bool TabVisibile() const { return true; }
    // For an edit: its bound field, or null when it has none.
    virtual CampoLegato* Campo() { return nullptr; }
    // Calls f for each direct child, in the window's order.
    virtual void PerOgniFiglio(const std::function<void(ControlloForm&)>& f) = 0;
};
