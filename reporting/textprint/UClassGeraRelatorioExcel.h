#pragma once
// The rows of a report dataset as an Excel workbook (.xlsx): title lines
// merged across the sheet, a header row with the fields' display labels, one
// row per record formatted by the fields' masks, a totals row of SUM
// formulas, the header frozen and the columns fitted. The user chooses where
// to save; an existing file is never overwritten (the name gets " (n)").
//
// Besides a field's name and type, the sheet takes its display label, edit
// mask and tag, given per dataset and field name. The edit mask is the
// caller's formatting instruction: "$" a currency amount, "@" text, any other
// mask the number format itself. A float field with the tag 111 gets no total.
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <xlsxwriter.h>

class TDadosMemoria;

// A date and time as a workbook cell takes it; with `milissegundos` the
// fraction of the second is kept, else the seconds are whole.
lxw_datetime FDataExcel(const QDateTime& d, bool milissegundos = false);

struct TPropriedadesCampo {
  QString DisplayLabel;
  QString EditMask;
  int Tag = 0;
};

class TClassGeraRelatorioExcel {
public:
  static constexpr int kTagSemTotal = 111;

  TDadosMemoria* DadosPrincipal = nullptr;
  TDadosMemoria* DadosComplemento2 = nullptr;
  TDadosMemoria* DadosComplemento3 = nullptr;
  TDadosMemoria* DadosComplemento4 = nullptr;
  QString NomeRelatorio;
  std::array<QString, 4> NomePlanilha;        // per dataset (0 the main one)
  std::array<QStringList, 4> CamposOcultos;   // per dataset
  QStringList Titulos;
  // Label, mask and tag of the fields of each dataset (0 the main one), by name.
  std::array<QMap<QString, TPropriedadesCampo>, 4> Campos;
  void PDefineCampo(int conjunto, const QString& campo, const QString& rotulo, const QString& mascara = {}, int tag = 0);
  TPropriedadesCampo FPropriedades(int conjunto, const QString& campo) const;

  // A formula written in place of the value of one cell: the field's cell of
  // a record (1 the first), formatted by the field's mask. With `valor` the
  // cell also keeps the formula's result, which viewers that do not
  // recalculate show.
  std::array<QMap<QString, QString>, 4> Formulas;   // per dataset, "FIELD|record"
  std::array<QMap<QString, double>, 4> ValoresFormulas;
  void PDefineFormula(int conjunto, const QString& campo, int registro, const QString& formula,
                      std::optional<double> valor = std::nullopt);
  QString FFormula(int conjunto, const QString& campo, int registro) const;
  std::optional<double> FValorFormula(int conjunto, const QString& campo, int registro) const;

  // Returns after the callback (called after each record) answers false, or
  // when every record is written. `nomeArquivo`: the saved workbook, empty
  // when nothing was saved. Failures are raised as EErro.
  void GerarRelatorio(bool totais, QString& nomeArquivo, const std::function<bool()>& progresso = {});

  // Cell of a field in a record's row; a field not shown gives the column after the last.
  QString FEnderecoCelula(int conjunto, const QString& campo, int registro) const;
  // The field's cells from record 1 to the dataset's last record.
  QString FIntervaloColuna(int conjunto, const QString& campo) const;

  // Column letters: 1 "A" ... 26 "Z", 27 "AA" ...
  static QString FLetraColuna(int coluna);
  // "Contas.xlsx" -> "Contas (1).xlsx", "Contas (1).xlsx" -> "Contas (2).xlsx".
  static QString FProximoNome(const QString& nome);
  // The name itself, or the first numbered name that does not exist.
  static QString FNomeLivre(const QString& nome);

  // Opens the saved workbook (the desktop's spreadsheet program) and tells
  // whether a program took it; tests replace it.
  static void setAbridor(std::function<bool(const QString&)> abridor);
  // Opens a workbook the way the saved ones are opened; false when no
  // program of this computer could open it.
  static bool PAbreArquivo(const QString& arquivo);

private:
  TDadosMemoria* dados(int conjunto) const;
  int linhaCabecalho() const;
  int colunaCampo(int conjunto, const QString& campo) const;
};
