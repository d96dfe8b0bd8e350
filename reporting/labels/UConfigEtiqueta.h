#pragma once
// Label layouts as stored: one CONFIGETIQUETA row per layout (sheet geometry,
// fonts, bar code, captions and the command that fetches the labels' data)
// and one CONFIGETIQUETACAMPOS row per configured field. Layout codes are
// three digits shared by every owner letter ("P" products, "V" salespeople,
// "C" customers, "F" suppliers). Every value goes into SQL as a bound
// parameter. None of these functions opens or ends a transaction unless it
// says so: the caller's transaction (or the connection's automatic one) holds
// the writes.
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

class TConexaoBanco;

// One layout (a CONFIGETIQUETA row).
struct TConfigEtiqueta {
  QString CodEtiq;
  QString Nome;
  QString Comando;
  double MargemLateral = 0;
  double MargemSuperior = 0;
  double Largura = 0;
  double Altura = 0;
  double Linha = 0;
  double Coluna = 0;
  QString Mascara;
  double Fonte = 0;
  double TamanhoTexto = 0;
  double LarguraCodBarra = 0;
  double AlturaCodBarra = 0;
  QString UsaCodBarra = QStringLiteral("N");
  int CampoUsaCodBarra = 0;
  QString NegritoCodBarra = QStringLiteral("N");
  QString ItalicoCodBarra = QStringLiteral("N");
  QString UsaRotulo = QStringLiteral("N");
  QString Rotulo;
  int Modelo = 0;
  QString Tabela = QStringLiteral("P");
  QString AtenderDecreto5903 = QStringLiteral("N");
};

// One field's settings (a CONFIGETIQUETACAMPOS row). Campo is the table
// name, "." and the column name, trimmed.
struct TConfigEtiquetaCampo {
  QString CodEtiq;
  QString Campo;
  QString Mascara;
  QString Alinhamento = QStringLiteral("E");
  int TamanhoFonte = 0;
  QString Rotulo;
  double EspSuperior = 0;
  QString NaoQuebraLinha = QStringLiteral("N");
  QString Codificacao;  // twelve characters, or empty for no coding (stored as null)
  QString Negrito = QStringLiteral("N");
  QString Italico = QStringLiteral("N");
};

// A layout with its configured fields.
struct TLayoutEtiqueta {
  TConfigEtiqueta etiqueta;
  QList<TConfigEtiquetaCampo> campos;
  // The settings of a field (compared trimmed, ignoring case); null when it has none.
  const TConfigEtiquetaCampo* campo(const QString& nome) const;
};

class TConfigEtiquetaDao {
public:
  TConfigEtiquetaDao() = delete;

  // The code left-padded with zeros to three characters ("1" -> "001"); blank stays blank.
  static QString FCodigo(const QString& codigo);

  // The layout of the code (padded) and owner letter; any owner when the letter is empty.
  static std::optional<TConfigEtiqueta> FLeEtiqueta(TConexaoBanco* cn, const QString& codigo,
                                                    const QString& tabela = {});
  // The configured fields of a layout, in field order.
  static QList<TConfigEtiquetaCampo> FLeCampos(TConexaoBanco* cn, const QString& codigo);
  // One field's settings, or none.
  static std::optional<TConfigEtiquetaCampo> FLeCampo(TConexaoBanco* cn, const QString& codigo,
                                                      const QString& campo);
  // The layout and its field rows; none when the layout does not exist for the owner.
  static std::optional<TLayoutEtiqueta> FLeLayout(TConexaoBanco* cn, const QString& codigo,
                                                  const QString& tabela = {});
  // True when the code has a layout of that owner.
  static bool FExiste(TConexaoBanco* cn, const QString& codigo, const QString& tabela);
  // True when the owner has at least one layout.
  static bool FExisteAlguma(TConexaoBanco* cn, const QString& tabela);
  // The owner's layouts (code, name) by name; with a name start, those whose
  // name begins with it.
  static QList<QPair<QString, QString>> FListaEtiquetas(TConexaoBanco* cn, const QString& tabela,
                                                        const QString& inicioNome = {});

  // The next free code over every owner: the largest CODETIQ plus one,
  // three digits ("001" on an empty table, "008" after "007").
  static QString FProximoCodigo(TConexaoBanco* cn);

  // Inserts the layout as it is (its CodEtiq already set). Field rows left
  // under that code by an older deletion are removed first, so a new layout
  // never inherits another's field settings.
  static void PInclui(TConexaoBanco* cn, const TConfigEtiqueta& e);
  // Updates every column but CODETIQ and TABELA of the row of the code and
  // owner; throws "Configuração de etiqueta não cadastrada!" when there is none.
  static void PAltera(TConexaoBanco* cn, const TConfigEtiqueta& e);
  // Updates the settings (every column but CODETIQ, TABELA, NOME and
  // COMANDO) of the row of the code and owner; false when there is none.
  static bool PAlteraConfiguracao(TConexaoBanco* cn, const TConfigEtiqueta& e);
  // Deletes the layout's field rows and then the layout of the code and
  // owner; throws "Configuração de etiqueta não cadastrada!" when the owner
  // has no layout of that code (nothing is deleted then).
  static void PExclui(TConexaoBanco* cn, const QString& codigo, const QString& tabela);
  // Inserts the field row, or updates it when the layout already has one.
  static void PGravaCampo(TConexaoBanco* cn, const TConfigEtiquetaCampo& c);
};

// The business operations of the layout windows, each one transaction on the
// connection given (committed, or rolled back and rethrown).
class TConfigEtiquetaBO {
public:
  TConfigEtiquetaBO() = delete;

  // Stores a new layout under the next free code, with the field settings
  // made before it had a code (written under that code); returns the code.
  static QString FIncluiEtiqueta(TConexaoBanco* cn, TConfigEtiqueta e,
                                 const QList<TConfigEtiquetaCampo>& camposPendentes = {});
  // Stores the changes of an existing layout.
  static void PAlteraEtiqueta(TConexaoBanco* cn, const TConfigEtiqueta& e);
  // Stores the settings panel of a stored layout (not its name or command);
  // false when the owner has no layout of that code.
  static bool PAlteraConfiguracaoEtiqueta(TConexaoBanco* cn, const TConfigEtiqueta& e);
  // Deletes the layout and its field rows.
  static void PExcluiEtiqueta(TConexaoBanco* cn, const QString& codigo, const QString& tabela);
  // Stores one field's settings.
  static void PGravaCampo(TConexaoBanco* cn, const TConfigEtiquetaCampo& c);
};
