#pragma once
// One linear model: rows, columns and the nonzeros that link them.
//
// Every nonzero a(i, j) is stored twice, in row i's list as (j, a) and in column j's list
// as (i, a); the lists keep the order in which elements were added. When a pair (i, j) is
// stored more than once, the k-th entry for it in row i matches the k-th entry in column j.
// Inside the store everything is numbered from 0, as at the interface.
#include "lpmodel/LPModelInterface.h"
#include "lpmodel/NameIndex.h"

#include <fstream>
#include <memory>
#include <optional>
#include <vector>

namespace quillet {

class frmProgress;
class MpsReader;
enum class ReadEnd;

// A bound of this magnitude means no limit on that side.
inline constexpr double InfiniteBound = 1e10;

struct ElementData {
    std::int32_t Index; // the column (in a row's list) or the row (in a column's list)
    double Value;
};

struct VectorData {
    std::string Name;
    std::string Type;   // row: "N", "L", "G", "E", "R" or "" (not yet typed); column: "R", "I", "B"
    double Lower = 0;
    double Upper = 0;
    std::vector<ElementData> Elements;

    std::int32_t NumElements() const { return static_cast<std::int32_t>(Elements.size()); }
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

    // ---- Inside the library: the reader, the simplifier and the model window use these.
    std::int32_t NumRows() const { return static_cast<std::int32_t>(mRows.size()); }
    std::int32_t NumCols() const { return static_cast<std::int32_t>(mCols.size()); }
    const VectorData& Row(std::int32_t r) const { return mRows[r]; }
    const VectorData& Col(std::int32_t c) const { return mCols[c]; }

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
        mCols[c].Lower = lower;
        mCols[c].Upper = upper;
    }

    // The simplification log: beside the model's file, named after it with the extension
    // "log"; "newmodel.log" in the work folder for a model without a file. Lines are
    // written while it is open.
    std::string SimplificationLogPath() const;
    bool OpenLog(const std::string& path);
    void CloseLog();
    bool LogIsOpen() const { return mLog != nullptr; }
    void WriteLogLine(const std::string& line);

    bool DefaultToPlusMinusInfinity() const { return mDefaultToPlusMinusInfinity; }

private:
    friend class MpsReader;

    bool rowOutside(std::int32_t i) const { return i < 0 || i >= NumRows(); }
    bool colOutside(std::int32_t j) const { return j < 0 || j >= NumCols(); }
    void checkRow(std::int32_t i) const;
    void checkCol(std::int32_t j) const;
    // Which occurrence (0 for the first) of its column element k of row r is.
    std::int32_t occurrenceInRow(std::int32_t r, std::int32_t k) const;
    // Position in `list` of the occurrence-th entry whose Index is `index`; -1 when none.
    static std::int32_t nthEntry(const std::vector<ElementData>& list, std::int32_t index, std::int32_t occurrence);
    // Adds a named record at the end of rows or columns; says whether the name was free.
    void appendRecord(std::vector<VectorData>& records, NameIndex& names, std::optional<VectorData>& placeholder,
                      VectorData fresh);
    void warnLongName(const std::string& name);
    // Ends a read that failed unexpectedly: an empty model and a message; Refused.
    ReadEnd failedRead(const std::string& reason);
    void offerToSimplify();
    void message(const std::string& text) const;

    std::string strMPSFile_;
    std::int16_t ReadMPSFileErr_ = 0;
    bool frmViewEquationsIsShowing_ = false;
    Variant showFrm_;

    std::string mModelName;
    std::string mModelDescription;
    std::int32_t mNumElements = 0;
    std::vector<VectorData> mRows;
    std::vector<VectorData> mCols;
    NameIndex mRowNames{mRows};
    NameIndex mColNames{mCols};
    // MakeNewModel leaves one uncounted record for each side; the first AddRow or
    // AddColumn after it takes the record over.
    std::optional<VectorData> mRowPlaceholder;
    std::optional<VectorData> mColPlaceholder;
    std::string mFileLocation;
    std::vector<std::int32_t> mBindingRowIndex;
    std::vector<std::int32_t> mNonBindingRowIndex;
    std::unique_ptr<std::ofstream> mLog;
    std::unique_ptr<frmProgress> progress_; // while a read runs
    bool mLongNameWarned = false;
    bool mDefaultToPlusMinusInfinity = false;
};

} // namespace quillet
