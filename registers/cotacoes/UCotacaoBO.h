#pragma once
// The rules of the quotation register and of its list: the checks of the
// currency, the date and the value with their messages, the integration key
// of a quotation, and the filter of the list. No quotation is kept for the
// standard currency "01". Works on a connection it does not own; writes join
// the transaction the connection has at that moment.
#include "registers/cotacoes/UVlMoeda.h"
#include <QDate>
#include <QString>
#include <memory>
#include <optional>

class TConexaoBanco;

namespace msgcotacao {
inline const QString kSemMoedaInclusao = QStringLiteral("Não existe nenhuma moeda cadastrada !");
inline const QString kSemMoeda = QStringLiteral("Não existe nenhuma moeda cadastrada!");
inline const QString kSemCotacao = QStringLiteral("Não existe nenhuma cotação cadastrada!");
inline const QString kSemCotacaoProximo = QStringLiteral("Não existe nenhuma cotação cadastrada !");
inline const QString kMoedaPadrao = QStringLiteral("Não é possível cadastrar valores para a Moeda Padrão!");
inline const QString kMoedaNaoCadastrada = QStringLiteral("Código da Moeda Não Cadastrado!");
inline const QString kDataInvalida = QStringLiteral("Data inválida!");
inline const QString kCotacaoNaoCadastrada = QStringLiteral("Cotação não cadastrada!");
inline const QString kCotacaoJaCadastrada = QStringLiteral("Cotação já Cadastrada !");
inline const QString kValorBranco = QStringLiteral("O valor não pode ficar em branco!");
inline const QString kValorInvalido = QStringLiteral("Valor inválido!");
inline const QString kMoedaBranco = QStringLiteral("A moeda não pode ficar em branco!");
inline const QString kConfirmaExclusao = QStringLiteral("Confirma Exclusão ?");
// The list's filter.
inline const QString kFiltroMoedaNaoCadastrada = QStringLiteral("Código de moeda não cadastrado");
inline const QString kFiltroPeriodo = QStringLiteral("A Data Inicial não pode ser maior que a final !");
inline const QString kFiltroDataInvalida = QStringLiteral("Data Inválida !");
inline const QString kFiltroSemCotacoes = QStringLiteral("Não há cotações para imprimir com os filtros informados.");
} // namespace msgcotacao

class TCotacaoBO {
public:
  static QString dataInicialLista() { return QStringLiteral("01/01/1901"); }
  static QString dataFinalLista() { return QStringLiteral("01/01/2999"); }

  explicit TCotacaoBO(TConexaoBanco* conexao) : FConexao(conexao) {}

  // The currency check: an empty code passes (Ok refuses it apart); the code
  // comes back zero-padded to two digits; "01" and unknown codes are refused.
  QString FValidaMoeda(QString& codigo);
  static QString FValidaMoedaPreenchida(const QString& codigo);
  // The date check: the text is completed ("15/3" gets the current year); an
  // empty date ("" or the blank mask) becomes the movement date chosen at
  // login. On success the text is rewritten "dd/mm/yyyy" and the date set.
  static QString FValidaData(QString& texto, QDate& data);
  // Whether the quotation of the currency and date may be used in the mode:
  // free in inclusion, registered in the others.
  QString FValidaChave(const QString& modo, const QString& codigo, const QDate& data, bool* encontrada = nullptr);
  // Empty (no value) and below zero are refused; zero is accepted.
  static QString FValidaValor(const std::optional<double>& valor);

  // "02;15/03/2024;": the integration key of a quotation.
  static QString FChaveIntegracao(const QString& codigo, const QDate& data);

  bool FExisteMoeda();
  bool FExisteCotacao();
  std::unique_ptr<TVlMoeda> FBusca(const QString& codigo, const QDate& data);

  void PInclui(const TVlMoeda& cotacao);
  void PAltera(const TVlMoeda& cotacao);
  void PExclui(const QString& codigo, const QDate& data);

  // The list's filter. The currency: empty passes; zero-padded; unknown
  // codes are refused (the caller empties the code and its list).
  QString FValidaMoedaFiltro(QString& codigo);
  // The start date completed, "01/01/1901" when empty.
  static QString FDataInicialFiltro(const QString& texto);
  // The end date completed, "01/01/2999" when empty; refused when it is not
  // a date or falls before the start date (then the start date is the field
  // to clear).
  static QString FValidaDataFinalFiltro(const QString& inicio, QString& fim, bool* limparInicio = nullptr);

private:
  TConexaoBanco* FConexao;
};
