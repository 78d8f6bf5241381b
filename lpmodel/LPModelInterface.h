/*
 * Gives callers one abstract class for loading, querying, editing and evaluating a linear model
 * without seeing its storage. A model built by hand needs its rows and columns first, because
 * AddElement refuses an entry whose row or column does not exist yet. Elements are then reached by
 * their position within a row or column, while the evaluation members combine a whole row with a
 * point. Success is -1 and not 0, so status results should be compared with kStatusOK.
 */
#pragma once
// The interface of an LP model object, its members in their fixed order.
//
// Rows, columns and elements are numbered from 0. Status results are 16-bit: -1 for
// success, 0 or 1 for the failures each member names. Booleans are plain bool. Queries
// given an index out of range throw platform::Error with the library's numbers
// (LPModelErrors.h); editing members refuse through a message box or a 0 result.
#include "platform/Variant.h"

#include <cstdint>
#include <span>
#include <string>

namespace quillet {

using platform::Variant;

// Common compilers lay out virtual calls by declaration order, so inserting, removing or moving a
// member breaks callers that are not rebuilt with it.
class _LPModel {
public:
    // Virtual so that deleting a model through a pointer to this interface also destroys the
    // concrete object.
    virtual ~_LPModel() = default;

    // Public variables.
    virtual std::string strMPSFile() const = 0;
    virtual void put_strMPSFile(const std::string& value) = 0;
    virtual std::int16_t ReadMPSFileErr() const = 0;
    virtual void put_ReadMPSFileErr(std::int16_t value) = 0;
    virtual bool frmViewEquationsIsShowing() const = 0;
    virtual void put_frmViewEquationsIsShowing(bool value) = 0;
    virtual Variant showFrm() const = 0;
    virtual void put_showFrm(const Variant& value) = 0;
    virtual void putref_showFrm(Variant& value) = 0;

    virtual std::int32_t ColElementrow(std::int32_t j, std::int32_t k) const = 0;
    virtual double ColElementvalue(std::int32_t j, std::int32_t k) const = 0;
    virtual std::int32_t ColNumberElements(std::int32_t j) const = 0;
    virtual double ColUpperBound(std::int32_t j) const = 0;
    // Setters that return nothing give the caller no sign of a refusal beyond the message box;
    // code that must know has to check the index first or read the value back.
    virtual void SetColUpperBound(std::int32_t j, const Variant& NewBound) = 0;
    virtual double ColLowerBound(std::int32_t j) const = 0;
    virtual void SetColLowerBound(std::int32_t j, const Variant& NewBound) = 0;
    virtual std::string ColName(std::int32_t j) const = 0;
    virtual void SetColName(std::int32_t col, const Variant& newname) = 0;
    virtual std::string ColType(std::int32_t j) const = 0;
    virtual void SetColType(std::int32_t j, const Variant& NewType) = 0;
    // For a row of type R with bounds 1 and 8 and entries 2 for X and -3 for Y, the text is 1 <= +
    // 2*X - 3*Y <= 8, spacing aside. A row without elements gets a sentence describing its type
    // instead.
    virtual std::string RowEquation(std::int32_t i) const = 0;
    // Gradient needs at least one slot per column, or a subscript error is raised; slots beyond
    // that are left alone. The slots are zeroed before RowNum is checked, so a bad row number
    // still clears them.
    virtual std::int16_t RowGradient(std::int32_t RowNum, std::span<double> Gradient) = 0;
    virtual double ElementValue(std::int32_t i, std::int32_t j) const = 0;
    virtual std::string FileLocation() const = 0;
    virtual std::int32_t NumberOfElements() const = 0;
    virtual std::int16_t ReadMPSFile() = 0;
    virtual std::int16_t StartFileReding() = 0;
    virtual std::int32_t NumberOfColumns() const = 0;
    virtual std::int32_t NumberOfRows() const = 0;
    virtual std::int32_t NumberOfBindingRows() const = 0;
    virtual std::int32_t NumberOfNonBindingRows() const = 0;
    virtual std::string ModelDescription() const = 0;
    virtual void SetModelDescription(const Variant& ModelDescription) = 0;
    virtual std::string ModelName() const = 0;
    virtual void SetModelName(const Variant& ModelName) = 0;
    virtual std::int32_t RowElementCol(std::int32_t i, std::int32_t k) const = 0;
    virtual double RowElementValue(std::int32_t i, std::int32_t k) const = 0;
    virtual std::string RowName(std::int32_t i) const = 0;
    virtual void SetRowName(std::int32_t row, const Variant& newname) = 0;
    virtual void SetRowElementValue(std::int32_t row, std::int32_t rowele, const Variant& NewValue) = 0;
    virtual std::int32_t RowNumberElements(std::int32_t i) const = 0;
    virtual std::string RowType(std::int32_t i) const = 0;
    virtual void SetRowType(std::int32_t i, const Variant& NewType) = 0;
    virtual double RowLowerBound(std::int32_t i) const = 0;
    virtual void SetRowLowerBound(std::int32_t i, const Variant& NewBound) = 0;
    virtual double RowUpperBound(std::int32_t i) const = 0;
    virtual void SetRowUpperBound(std::int32_t i, const Variant& NewBound) = 0;
    virtual void DisplayAuthor() = 0;
    // Entries 3 for column 0 and -1 for column 2 at the point (2, 5, 4) give 3*2 - 4 = 2. A sum
    // that is infinite or not a number returns 0 with Answer set to 0. It is not const because it
    // may first have to tidy the row lists.
    virtual std::int16_t RowBodyValue(std::int32_t RowNum, std::span<const double> Point, double& Answer) = 0;
    virtual void ViewEquations(bool EditingIsEnabled) = 0;
    virtual void ViewCol(std::int32_t ColNum, bool EditingIsEnabled) = 0;
    virtual void ViewRow(std::int32_t RowNum, bool EditingIsEnabled) = 0;
    virtual void ViewNonBindingRow(std::int32_t RowNum, bool EditingIsEnabled) = 0;
    virtual void ViewBindingRow(std::int32_t RowNum, bool EditingIsEnabled) = 0;
    virtual std::int16_t SaveAsMPSFile() = 0;
    virtual std::int16_t SaveMPSFile(const std::string& FileLoc) = 0;
    virtual void SimplifyMPSModel() = 0;
    virtual std::int16_t DeleteRow(std::int32_t row) = 0;
    virtual std::int16_t DeleteColumn(std::int32_t col) = 0;
    virtual std::int16_t DeleteElement(std::int32_t row, std::int32_t ele) = 0;
    virtual void MakeNewModel() = 0;
    virtual void NewMPSModel() = 0;
    virtual void AddElement(std::int32_t row, std::int32_t col, double val) = 0;
    virtual std::int16_t AddRow(const std::string& RowName) = 0;
    virtual std::int16_t AddColumn(const std::string& ColName) = 0;
    virtual void SetDefaultToPlusMinusInfinity(bool val) = 0;
    virtual bool ViewEquationsWindowIsShowing() const = 0;
    virtual std::int32_t NonBindingRowIndex(std::int32_t i) const = 0;
    // Turns a position among the binding rows into a row number. With row types L, N, G, binding
    // position 1 is row 2 and non-binding position 0 is row 1. Changing a row to or from type N
    // can shift these positions, so don't keep them across such an edit.
    virtual std::int32_t BindingRowIndex(std::int32_t i) const = 0;
    virtual std::int32_t NumNonBindingRows() const = 0;
    virtual std::int32_t NumBindingRows() const = 0;
};

// Status results.
inline constexpr std::int16_t kStatusOK = -1;

} // namespace quillet
