#pragma once
// Windows of which several are loaded at once under one name (the histogram chart windows, the
// three histogram setup windows): the name is registered for UnloadAllForms while at least one
// of them is loaded, and UnloadAllForms closes them all.
#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

namespace varnix {

class WindowSet {
public:
    explicit WindowSet(std::string name) : name_(std::move(name)) {}

    // A window of the set was loaded.
    void add(QWidget* w);
    // A window of the set was closed or destroyed.
    void remove(QWidget* w);
    // The loaded windows, in the order they were loaded.
    std::vector<QWidget*> loaded() const;
    // Closes every loaded window (with its sub-window).
    void closeAll();

private:
    std::string name_;
    std::vector<QPointer<QWidget>> windows_;
};

} // namespace varnix
