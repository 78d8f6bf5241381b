#pragma once
// One linear model: rows, columns and the nonzeros that link them.
//
// Every nonzero a(i, j) is kept once in row i's list, as (j, a), and once in column j's list,
// as (i, k) where k is its place in row i's list; the lists keep the order in which elements
// were added. So a column's k-th element and its mirror in the row are one pair, also when the
// same (i, j) is stored more than once. Everything is numbered from 0, as at the interface.
#include "lpmodel/ElementLists.h"
#include "lpmodel/LPModelInterface.h"
#include "lpmodel/NameTable.h"
#include "lpmodel/SimplificationLog.h"

#include <memory>
#include <optional>
#include <vector>

namespace quillet {

class ReadProgress;
class frmViewEquations;
class MpsReader;
class ReadProgress;
enum class ReadEnd;

// A bound of this magnitude means no limit on that side.
inline constexpr double InfiniteBound = 1e10;

// The records of one side of the store: names, one-letter types (a row's 'N', 'L', 'G', 'E',
// 'R', or 0 before its type is set; a column's 'R', 'I', 'B') and limits.
struct Records {
    NameTable names;
    LargeVector<char> type;
    LargeVector<double> lower;
    LargeVector<double> upper;

    std::int32_t size() const { return names.size(); }
    void clear() { *this = Records(); }
    void reserve(size_t count, size_t nameBytes);
    void add(std::string_view name, char type, double lower, double upper);
    // Keeps the records whose `keep` entry is true, in order.
    void keepOnly(const std::vector<bool>& keep);
};

// A record that MakeNewModel leaves for the first AddRow or AddColumn to take over.
struct Placeholder {
    char type;
    double lower;
    double upper;
};

class LPModel : public _LPModel {
public:
    LPModel();
    ~LPModel() override;

    // Public variables.
    std::string strMPSFile() const override { return strMPSFile_; }
    void put_strMPSFile(const std::string& value) override { strMPSFile_ = value; }
    std::int16_t ReadMPSFileErr() const override { return ReadMPSFileErr_; }
    void put_ReadMPSFileErr(std::int16_t value) override { ReadMPSFileErr_ = value; }
    bool frmViewEquationsIsShowing() const override { return frmViewEquationsIsShowing_; }
    void put_frmViewEquationsIsShowing(bool value) override { frmViewEquationsIsShowing_ = value; }
    Variant showFrm() const override { return showFrm_; }
    void put_showFrm(const Variant& value) override { showFrm_ = value; }
    void putref_showFrm(Variant& value) override { showFrm_ = value; }

    // Queries.
    std::int32_t ColElementrow(std::int32_t j, std::int32_t k) const override;
    double ColElementvalue(std::int32_t j, std::int32_t k) const override;
    std::int32_t ColNumberElements(std::int32_t j) const override;
    double ColUpperBound(std::int32_t j) const override;
    double ColLowerBound(std::int32_t j) const override;
    std::string ColName(std::int32_t j) const override;
    std::string ColType(std::int32_t j) const override;
    double ElementValue(std::int32_t i, std::int32_t j) const override;
    std::string FileLocation() const override { return mFileLocation; }
    std::int32_t NumberOfElements() const override { return mNumElements; }
    std::int32_t NumberOfColumns() const override { return NumCols(); }
    std::int32_t NumberOfRows() const override { return NumRows(); }
    std::int32_t NumberOfBindingRows() const override { return NumBindingRows(); }
    std::int32_t NumberOfNonBindingRows() const override { return NumNonBindingRows(); }
    std::string ModelDescription() const override { return mModelDescription; }
    std::string ModelName() const override { return mModelName; }
    std::int32_t RowElementCol(std::int32_t i, std::int32_t k) const override;
    double RowElementValue(std::int32_t i, std::int32_t k) const override;
    std::string RowName(std::int32_t i) const override;
    std::int32_t RowNumberElements(std::int32_t i) const override;
    std::string RowType(std::int32_t i) const override;
    double RowLowerBound(std::int32_t i) const override;
    double RowUpperBound(std::int32_t i) const override;
    bool ViewEquationsWindowIsShowing() const override { return frmViewEquationsIsShowing_; }
    std::int32_t NonBindingRowIndex(std::int32_t i) const override;
    std::int32_t BindingRowIndex(std::int32_t i) const override;
    std::int32_t NumNonBindingRows() const override { return static_cast<std::int32_t>(mNonBindingRowIndex.size()); }
    std::int32_t NumBindingRows() const override { return static_cast<std::int32_t>(mBindingRowIndex.size()); }
    void DisplayAuthor() override;

    // Editing.
    void SetColUpperBound(std::int32_t j, const Variant& NewBound) override;
    void SetColLowerBound(std::int32_t j, const Variant& NewBound) override;
    void SetColName(std::int32_t col, const Variant& newname) override;
    void SetColType(std::int32_t j, const Variant& NewType) override;
    void SetModelDescription(const Variant& ModelDescription) override;
    void SetModelName(const Variant& ModelName) override;
    void SetRowName(std::int32_t row, const Variant& newname) override;
    void SetRowElementValue(std::int32_t row, std::int32_t rowele, const Variant& NewValue) override;
    void SetRowType(std::int32_t i, const Variant& NewType) override;
    void SetRowLowerBound(std::int32_t i, const Variant& NewBound) override;
    void SetRowUpperBound(std::int32_t i, const Variant& NewBound) override;
    std::int16_t DeleteRow(std::int32_t row) override;
    std::int16_t DeleteColumn(std::int32_t col) override;
    std::int16_t DeleteElement(std::int32_t row, std::int32_t ele) override;
    void MakeNewModel() override;
    void NewMPSModel() override;
    void AddElement(std::int32_t row, std::int32_t col, double val) override;
    std::int16_t AddRow(const std::string& RowName) override;
    std::int16_t AddColumn(const std::string& ColName) override;
    void SetDefaultToPlusMinusInfinity(bool val) override { mDefaultToPlusMinusInfinity = val; }

    // Row evaluation and equation text.
    std::string RowEquation(std::int32_t i) const override;
    std::int16_t RowGradient(std::int32_t RowNum, std::span<double> Gradient) override;
    std::int16_t RowBodyValue(std::int32_t RowNum, std::span<const double> Point, double& Answer) override;

    // Reading, writing, simplifying and the model window.
    std::int16_t ReadMPSFile() override;
    std::int16_t StartFileReding() override;
    std::int16_t SaveAsMPSFile() override;
    std::int16_t SaveMPSFile(const std::string& FileLoc) override;
    void SimplifyMPSModel() override;
    void ViewEquations(bool EditingIsEnabled) override;
    void ViewCol(std::int32_t ColNum, bool EditingIsEnabled) override;
    void ViewRow(std::int32_t RowNum, bool EditingIsEnabled) override;
    void ViewNonBindingRow(std::int32_t RowNum, bool EditingIsEnabled) override;
    void ViewBindingRow(std::int32_t RowNum, bool EditingIsEnabled) override;

    // Reads `path` as StartFileReding does, but shows no window and asks nothing, not even the
    // offer to simplify: the first question the reader would ask ends the read as a No would.
    // True when the read ended normally; otherwise the model is empty and `refusal` holds the
    // question's text (an error in a line names the line).
    bool ReadWithoutQuestions(const std::string& path, std::string& refusal);

    // ---- Inside the library: the reader, the writer, the simplifier and the model window
    // use these; numbers are not checked.
    std::int32_t NumRows() const { return rows_.size(); }
    std::int32_t NumCols() const { return cols_.size(); }
    std::string_view rowName(std::int32_t r) const { return rows_.names.name(r); }
    char rowType(std::int32_t r) const { return rows_.type[r]; }
    double rowLower(std::int32_t r) const { return rows_.lower[r]; }
    double rowUpper(std::int32_t r) const { return rows_.upper[r]; }
    std::int32_t rowCount(std::int32_t r) const { return rowLists_.count(r); }
    std::span<const std::int32_t> rowColumns(std::int32_t r) const { return rowLists_.index(r); }
    std::span<const double> rowValues(std::int32_t r) const { return rowLists_.payload(r); }
    std::string_view colName(std::int32_t c) const { return cols_.names.name(c); }
    char colType(std::int32_t c) const { return cols_.type[c]; }
    double colLower(std::int32_t c) const { return cols_.lower[c]; }
    double colUpper(std::int32_t c) const { return cols_.upper[c]; }
    std::int32_t colCount(std::int32_t c) const { return colLists_.count(c); }
    std::span<const std::int32_t> colRows(std::int32_t c) const { return colLists_.index(c); }
    // Element k of column c: its coefficient, kept in its row's list.
    double colValue(std::int32_t c, std::int32_t k) const
    {
        return rowLists_.payload(colLists_.index(c)[k])[colLists_.payload(c)[k]];
    }
    // Every coefficient of column c, in its list's order, into `values`: the rows' lists are
    // fetched from memory all at once.
    void colValues(std::int32_t c, std::vector<double>& values) const;
    // Where element k of column c stands in its row's list (its mirror).
    std::int32_t colPlace(std::int32_t c, std::int32_t k) const { return colLists_.payload(c)[k]; }

    // Row r's equation text in pieces, joined in this order: the head, one term per element,
    // the tail (a row without elements is all head).
    std::string rowEquationHead(std::int32_t r) const;
    void appendRowEquationTerm(std::string& text, std::int32_t r, std::int32_t k) const;
    std::string rowEquationTail(std::int32_t r) const;

    // The model window while one of the viewing members shows it, else nullptr.
    frmViewEquations* viewWindow() const { return view_; }
    void setViewWindow(frmViewEquations* window) { view_ = window; }
    // The progress window of ReadMPSFile while it shows, else nullptr: StartFileReding reports
    // to it and closes it.
    void setReadProgress(ReadProgress* window) { readProgress_ = window; }

    // Empties the model, as when the user stops a read; the two flags stay.
    void ClearModel();
    // Lists every row, in row order: type "N" in the non-binding list, any other (or none)
    // in the binding list.
    void RebuildRowIndexLists();
    // Removes rows (ascending, distinct numbers) with all their entries; columns stay.
    void RemoveRows(const std::vector<std::int32_t>& rows);
    void RemoveRow(std::int32_t r) { RemoveRows({r}); }
    // Removes element k of row r, or the whole row when it is the row's only element.
    void RemoveElement(std::int32_t r, std::int32_t k);
    // Removes columns (ascending, distinct numbers) with their entries, then every row they
    // leave without elements (logged while the simplification log is open).
    void RemoveColumns(const std::vector<std::int32_t>& cols);
    void RemoveColumn(std::int32_t c) { RemoveColumns({c}); }
    void SetColumnBounds(std::int32_t c, double lower, double upper)
    {
        cols_.lower[c] = lower;
        cols_.upper[c] = upper;
    }

    // The simplification log: beside the model's file, named after it with the extension
    // "log"; "newmodel.log" in the work folder for a model without a file. Lines are
    // written while it is open.
    std::string SimplificationLogPath() const;
    // Opens the log with room for `room` bytes of lines after `firstLine`, which it writes
    // through to the file; false, with why in `failure`, when the log cannot take them
    // (nothing is open then).
    bool OpenLog(const std::string& path, std::uint64_t room, std::string_view firstLine, std::string& failure);
    // Closes the log; false, with why in `failure`, when a line or the close failed.
    bool CloseLog(std::string* failure = nullptr);
    bool LogIsOpen() const { return mLog != nullptr; }
    void WriteLogLine(const std::string& line);

    bool DefaultToPlusMinusInfinity() const { return mDefaultToPlusMinusInfinity; }

private:
    friend class MpsReader;

    // RowBodyValue for any call: a row out of range, lists to put in order, a short point.
    [[gnu::noinline]] std::int16_t rowBodyValueAnyCall(std::int32_t RowNum, std::span<const double> Point,
                                                       double& Answer);
    // One comparison: a negative number is a large one unsigned.
    bool rowOutside(std::int32_t i) const
    {
        return static_cast<std::uint32_t>(i) >= static_cast<std::uint32_t>(NumRows());
    }
    bool colOutside(std::int32_t j) const
    {
        return static_cast<std::uint32_t>(j) >= static_cast<std::uint32_t>(NumCols());
    }
    void checkRow(std::int32_t i) const;
    void checkCol(std::int32_t j) const;
    // Adds a record at the end of rows or columns, over the placeholder when there is one.
    void appendRecord(Records& records, std::optional<Placeholder>& placeholder, std::string_view name,
                      Placeholder fresh);
    void warnLongName(const std::string& name);
    // Runs the reader over strMPSFile_; with `refusal`, it asks nothing (MpsReader::askNothing).
    ReadEnd runReader(ReadProgress& progress, std::string* refusal);
    // Ends a read that failed unexpectedly: an empty model and a message (into `refusal` when
    // given); Refused.
    ReadEnd failedRead(const std::string& reason, std::string* refusal);
    void offerToSimplify();
    void message(const std::string& text) const;

    std::string strMPSFile_;
    std::int16_t ReadMPSFileErr_ = 0;
    bool frmViewEquationsIsShowing_ = false;
    Variant showFrm_;

    std::string mModelName;
    std::string mModelDescription;
    std::int32_t mNumElements = 0;
    Records rows_;
    Records cols_;
    ElementLists<double> rowLists_;       // a row's columns and coefficients
    ElementLists<std::int32_t> colLists_; // a column's rows, and its place in each row's list
    mutable std::vector<size_t> colValuesPlaces_; // colValues' own buffer
    // MakeNewModel leaves one uncounted record for each side; the first AddRow or
    // AddColumn after it takes the record over.
    std::optional<Placeholder> mRowPlaceholder;
    std::optional<Placeholder> mColPlaceholder;
    std::string mFileLocation;
    std::vector<std::int32_t> mBindingRowIndex;
    std::vector<std::int32_t> mNonBindingRowIndex;
    std::unique_ptr<SimplificationLog> mLog;
    ReadProgress* readProgress_ = nullptr; // while ReadMPSFile's progress window shows
    frmViewEquations* view_ = nullptr;
    bool mLongNameWarned = false;
    bool mDefaultToPlusMinusInfinity = false;
};

} // namespace quillet
