#pragma once
// Class functions of TFuncoes on texts, numbers and validation, used by the
// newer code (DAOs, BOs, views). TFuncoes joins this class with the class
// functions on objects, the system and windows, so callers write
// TFuncoes::FAlgumaCoisa. Several repeat a routine of the helper module with
// the same rule and simply call it.
#include <QDateTime>
#include <QString>
#include <QVariant>

class QLineEdit;

class TFuncoesTexto {
public:
  TFuncoesTexto() = delete;

  // Numbers.
  static double FArredonda(double valor, int decimais);
  static double FArredondaDecimais(double valor, int decimais);
  // 0 when the value has no decimal text (not a number, infinite).
  static double FTruncaDecimais(double valor, int decimais);
  // Percentage of a value cut (not rounded) to two decimals.
  static double FCalculaPercentual(double percentual, double valor);
  static double FDivide(double dividendo, double divisor);
  static QVariant FIif(bool condicao, const QVariant& seVerdadeiro, const QVariant& seFalso);
  static int FBooleanoParaInteiro(bool valor);
  static bool FInteiroParaBoolean(int valor);

  // Texts.
  static bool FContem(const QString& parte, const QString& texto);
  static bool FExisteTexto(const QString& parte, const QString& texto);
  static QString FSomenteNumeros(const QString& texto);
  static QString FEspacos(int quantidade);
  static QString FAlinhaDireita(const QString& texto, int largura);
  static QString FEsquerda(const QString& texto, int largura);
  static QString FZeroEsquerda(const QString& texto, int largura);
  // Note the order of the arguments: the fixed-width flag comes before the replacement.
  static QString FSubstituiTexto(const QString& texto, const QString& antigo, bool larguraFixa,
                                 const QString& novo);
  static QString FRemoveEspacosDuplos(const QString& texto);
  static QString FRemoveAcentos(const QString& texto);
  static QString FTrocaCaracteresEspeciais(const QString& texto, bool remover);
  // Web texts of mixed encodings (UTF-8 or code page 850 read as this code
  // page) brought to plain letters.
  static QString FNormalizaTexto(const QString& texto);

  // Validation.
  static bool FValidaCpfCnpj(const QString& documento, const QString& tipoPessoa);
  static bool FValidaGtin(const QString& codigo);
  static bool FValidaPrefixoGtin(const QString& codigo);
  // The NF-e numeric code against the invoice number.
  static bool FValidaCodigoNumerico(const QString& codigo, const QString& numero, int largura);
  static bool FValidaEmail(const QString& endereco);
  static bool FSomenteLetrasNumeros(const QString& texto, bool permissivo);
  static bool FContemCaracterEspecial(const QString& texto);
  // True, after a warning naming each refused character once, when the text
  // holds a tab, a vertical tab, a double quote, an apostrophe, "<", ">" or "|".
  static bool FContemCaracterInvalido(const QString& texto);
  static bool FCstComSubstituicao(const QString& csosn, const QString& cst, bool ehCsosn);

  // Formatting and codes.
  static QString FFormataCpfCnpj(const QString& digitos);
  // Between the database form of a series (two characters, "A" to "G" for
  // 91 to 97) and the fiscal form (three digits).
  static QString FConverteSerie(const QString& serie, bool paraBanco, bool reduz910);
  static bool FAreaLivreComercio(const QString& estado, const QString& cidade, bool todoEstado);
  static QString FNomeMes(int mes);
  // "05 de Março de 2024"; a null date is 30/12/1899.
  static QString FDataPorExtenso(const QDateTime& data);

  // Completes a date typed in a "dd/mm/yyyy" edit: missing month and year
  // from today, two-digit years below the pivot in the 2000s, the others in
  // the 1900s. Throws EErro "Período inválido." for a malformed year and
  // EConversao for a year with characters that are not digits.
  static QString FCompletaData(const QString& texto, int anoPivo);

  // Date checks of the filter windows, on "dd/mm/yyyy" edits (the blank edit
  // is "  /  /    "). Disabled edits are accepted. After a warning ("Alerta")
  // the tab page holding the wrong edit is made current and the edit takes
  // the focus; the result is then false.

  // A period in two edits, checked from the side being left: `qualEdit` is
  // "Ini" (start edit) or "Fim" (end edit). Both texts are completed and
  // written back. With `validaOrdem`, leaving the start edit refuses an end
  // date before the start date; leaving the end edit always does. The tab
  // page is shown only with `mostraAba`.
  static bool FValidaPeriodo(QLineEdit* edtInicio, QLineEdit* edtFim, bool validaOrdem, int anoPivo,
                             bool mostraAba, const QString& qualEdit, const QString& nomeFim,
                             const QString& nomeInicio);
  // One date edit: the text is completed and rewritten as "DD/MM/YYYY"; a
  // blank edit is accepted only with `aceitaBranco`; a wrong date is selected.
  static bool FValidaDataEdit(QLineEdit* edit, const QString& nome, int anoPivo, bool aceitaBranco);
};
