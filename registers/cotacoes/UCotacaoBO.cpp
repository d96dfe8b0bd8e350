/*
 * Checks and stores currency quotations, and checks the filter of their list. The validators
 * return a message, empty when the input passes, and several also rewrite their argument into its
 * normal form; the form shows these messages, while PInclui and PAltera throw the first one as
 * EErro before writing. Reads and writes go through data access objects built on the same
 * connection for each call, so no state is kept between calls except that pointer.
 */
#include "registers/cotacoes/UCotacaoBO.h"
#include "core/base/UExcecao.h"
#include "core/funcoes/UTexto.h"
#include "core/sessao/USessao.h"
#include "core/util/UDateUtil.h"
#include "registers/cotacoes/UVlMoedaDao.h"
#include "registers/moedas/UIdenMoeDao.h"
#include "registers/moedas/UMoedaBO.h"

namespace {

const QString kFormato = QStringLiteral("dd/MM/yyyy");

// The slashes of the input mask do not count as content: "  /  /    " is empty, "15/  /    " is
// not.
bool dataVazia(const QString& texto) { return QString(texto).remove(QLatin1Char('/')).trimmed().isEmpty(); }

QDate comoData(const QString& texto) { return QDate::fromString(texto, kFormato); }

} // namespace

QString TCotacaoBO::FValidaMoeda(QString& codigo)
{
  if (codigo.trimmed().isEmpty()) {
    codigo.clear();
    return {};
  }
  // Padding comes before both tests below, so "1" becomes "01" and is recognised as the standard
  // currency.
  codigo = FZeroEsquerda(codigo, TMoedaBO::kLarguraCodigo);
  if (codigo == TMoedaBO::codigoPadrao()) return msgcotacao::kMoedaPadrao;
  if (!TIdenMoeDao(FConexao).buscarPorCodigo(codigo)) return msgcotacao::kMoedaNaoCadastrada;
  return {};
}

QString TCotacaoBO::FValidaMoedaPreenchida(const QString& codigo)
{
  return codigo.trimmed().isEmpty() ? msgcotacao::kMoedaBranco : QString();
}

QString TCotacaoBO::FValidaData(QString& texto, QDate& data)
{
  // An empty date is not an error here. On a refusal the text keeps what was typed, and data is
  // left invalid.
  if (dataVazia(texto)) {
    data = TSessao::get()->getDataMovimento();
  } else {
    const QString completa = TDateUtil::FCompletaData(texto);
    data = comoData(completa);
    if (!data.isValid()) return msgcotacao::kDataInvalida;
  }
  texto = data.toString(kFormato);
  return {};
}

QString TCotacaoBO::FValidaChave(const QString& modo, const QString& codigo, const QDate& data, bool* encontrada)
{
  // The search runs once, and its result serves both the optional output and the message.
  const bool existe = FBusca(codigo, data) != nullptr;
  if (encontrada) *encontrada = existe;
  // Only "I" wants the key to be free; any other mode text requires the row to exist.
  if (modo == QLatin1String("I")) return existe ? msgcotacao::kCotacaoJaCadastrada : QString();
  return existe ? QString() : msgcotacao::kCotacaoNaoCadastrada;
}

QString TCotacaoBO::FValidaValor(const std::optional<double>& valor)
{
  if (!valor) return msgcotacao::kValorBranco;
  if (*valor < 0) return msgcotacao::kValorInvalido;
  return {};
}

QString TCotacaoBO::FChaveIntegracao(const QString& codigo, const QDate& data)
{
  return codigo + QLatin1Char(';') + data.toString(kFormato) + QLatin1Char(';');
}

bool TCotacaoBO::FExisteMoeda() { return TIdenMoeDao(FConexao).existeAlguma(); }

bool TCotacaoBO::FExisteCotacao() { return TVlMoedaDao(FConexao).existeAlguma(); }

std::unique_ptr<TVlMoeda> TCotacaoBO::FBusca(const QString& codigo, const QDate& data)
{
  return TVlMoedaDao(FConexao).buscar(codigo, data);
}

void TCotacaoBO::PInclui(const TVlMoeda& cotacao)
{
  // FValidaMoeda changes its argument, and the quotation is const, so the checks work on a copy.
  QString codigo = cotacao.CODMOEDA;
  // The blank test is needed apart because FValidaMoeda accepts an empty code. Each later check
  // runs only while no error was found, so the first one is reported.
  QString erro = FValidaMoedaPreenchida(codigo);
  if (erro.isEmpty()) erro = FValidaMoeda(codigo);
  if (erro.isEmpty()) erro = FValidaValor(cotacao.VALORCOTACAO);
  if (erro.isEmpty()) erro = FValidaChave(QStringLiteral("I"), codigo, cotacao.DATACOTACAO.date());
  if (!erro.isEmpty()) throw EErro(erro);
  TVlMoedaDao(FConexao).inserir(cotacao);
}

void TCotacaoBO::PAltera(const TVlMoeda& cotacao)
{
  QString erro = FValidaValor(cotacao.VALORCOTACAO);
  // Mode "A" makes a missing quotation an error instead of an update without effect.
  if (erro.isEmpty()) erro = FValidaChave(QStringLiteral("A"), cotacao.CODMOEDA, cotacao.DATACOTACAO.date());
  if (!erro.isEmpty()) throw EErro(erro);
  TVlMoedaDao(FConexao).atualizarValor(cotacao);
}

void TCotacaoBO::PExclui(const QString& codigo, const QDate& data) { TVlMoedaDao(FConexao).excluir(codigo, data); }

QString TCotacaoBO::FValidaMoedaFiltro(QString& codigo)
{
  if (codigo.trimmed().isEmpty()) {
    codigo.clear();
    return {};
  }
  codigo = FZeroEsquerda(codigo, TMoedaBO::kLarguraCodigo);
  // Unlike FValidaMoeda, this check does not refuse the standard currency, and it has a message of
  // its own.
  return TIdenMoeDao(FConexao).buscarPorCodigo(codigo) ? QString() : msgcotacao::kFiltroMoedaNaoCadastrada;
}

QString TCotacaoBO::FDataInicialFiltro(const QString& texto)
{
  if (dataVazia(texto)) return dataInicialLista();
  const QString completa = TDateUtil::FCompletaData(texto);
  // A text that cannot be completed comes back as typed, without an error.
  return completa.isEmpty() ? texto : completa;
}

QString TCotacaoBO::FValidaDataFinalFiltro(const QString& inicio, QString& fim, bool* limparInicio)
{
  if (limparInicio) *limparInicio = false;
  // An empty end date returns before the period is compared, so the start date is not examined in
  // this case.
  if (dataVazia(fim)) {
    fim = dataFinalLista();
    return {};
  }
  const QString completa = TDateUtil::FCompletaData(fim);
  const QDate dFim = comoData(completa);
  if (!dFim.isValid()) return msgcotacao::kFiltroDataInvalida;
  fim = completa;
  const QDate dIni = comoData(FDataInicialFiltro(inicio));
  // An invalid start date skips this test. With start 10/05/2024, an end of 01/05/2024 is refused
  // and flags the start for clearing, while 10/05/2024 passes as a one-day period.
  if (dIni.isValid() && dFim < dIni) {
    if (limparInicio) *limparInicio = true;
    return msgcotacao::kFiltroPeriodo;
  }
  return {};
}
