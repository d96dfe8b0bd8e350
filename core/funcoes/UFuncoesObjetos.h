#pragma once
// Class functions on objects, the operating system and windows: properties by
// name and cloning (the generic DAO rests on these), resources written to
// disk, the internet connection, the workstation's name and disk serial,
// unpacking zip files, grid sorting, centring forms, the mouse wheel on grids,
// the server's date and the address tests of the e-mail sender.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class TObjeto;
class TConexaoBanco;
class QWidget;
class QTableView;

class TFuncoesObjetos {
public:
  // Names of the published properties, alphabetical; empty when there are none.
  static QStringList FListaPropriedades(const TObjeto* objeto);
  // Date-times as dates, booleans and enumerations as their ordinal numbers,
  // anything else as its value. Null when there is no such property.
  static QVariant FGetPropriedade(const TObjeto* objeto, const QString& nome);
  // Sets the property when it exists and can be written; errors are ignored.
  static void PSetPropriedade(TObjeto* objeto, const QString& nome, const QVariant& valor);
  // A new object of the same class with the same published state; object
  // properties and list items are cloned too.
  static std::unique_ptr<TObjeto> FClonaObjeto(const TObjeto* objeto);

  // Kinds of resource: 0 TEXT, 1 EXEFILE, 2 DLLFILE, 3 RCDATA.
  // Writes resource `recurso` to pasta/arquivo (the program folder when pasta
  // is empty) unless that file already exists. Throws when there is no such resource.
  static bool FExtraiRecurso(const QString& recurso, const QString& arquivo, const QString& pasta, int tipo);
  static bool FVerificaInternet(bool lancarErro = false);
  static QString FNomeComputador();
  static QString FSerialDisco();
  // Unpacks the entries of the zip (those matching the wildcard filter, when
  // given) into the folder; entries that would land outside it are skipped.
  static void PDescompactaZip(const QString& arquivoZip, const QString& destino, const QString& filtro = {});
  // Server date "dd/mm/yyyy"; empty when nothing comes back.
  static QString FDataServidor(TConexaoBanco* conexao);

  // First click on a column sorts ascending, a second click on the same
  // column descending, the next ascending again.
  static void POrdenaColunaGrid(QTableView* grade, int coluna);
  static void PCentralizaForm(QWidget* form);
  // A window shown as an MDI child: its frame centred in the main window's
  // client (MDI) area; any other window as PCentralizaForm does.
  static void PCentralizaNaAreaCliente(QWidget* form);
  // Makes the mouse wheel move a grid one row per notch (arrow keys).
  static void PMensagemRodaMouse(QWidget* alvo);

  static bool FEmailDominioProvedor(const QString& endereco);
  static bool FServidorProvedor(const QString& servidor);
  static bool FEmailDominioOutroProvedor(const QString& endereco);
};
