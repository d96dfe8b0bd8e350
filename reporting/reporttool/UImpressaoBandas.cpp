/*
 * Prints a banded report: PMontaBandas reads a layout into trees of TBanda and TCampoBanda, and
 * PImprimeRelatorio walks the data sources and sends text lines to the print engine. The sources
 * run ahead of the printing: PAvancaDados accumulates a whole group into the fields and stops on
 * the first row of the next, so fields must keep their own values until their band prints.
 * Expressions are parsed trees whose column nodes read the current row through a cache in
 * TImpressaoBandas. That cache is tied to m_geracao, which has to rise at each move of the
 * sources.
 */
#include "reporting/reporttool/UImpressaoBandas.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFiltroDados.h"
#include "core/funcoes/UFormataDataHora.h"
#include "core/funcoes/UNumeros.h"
#include "core/mensagens/UMessageUtil.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QHash>
#include <algorithm>
#include <cmath>

using namespace ExprRelatorio;

namespace {

const QString kIbSemDados = QStringLiteral("Não existem dados para impressão!");

// The classic date-time number of the last day that can be written.
constexpr double kIbDataMaxima = 2958465.99999;
constexpr double kIbDataMinima = -693593.0;

QChar ibLetra(const QString& s) { return s.isEmpty() ? QChar() : s.at(0); }

} // namespace

// ---------------------------------------------------------------- text splitting

QStringList FQuebraLinhas(const QString& texto, int largura)
{
  QStringList saida;
  if (texto.size() <= largura && !texto.contains(QLatin1Char('\n')) && !texto.contains(QLatin1Char('\r'))) {
    // Nothing to split: the text is one line that fits.
    saida << texto;
    return saida;
  }
  QString t = texto;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const auto branco = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
  for (const QString& linha : t.split(QLatin1Char('\n'))) {
    qsizetype inicio = 0;
    qsizetype quebra = -1; // where the line may end: after a blank, hyphen or tab
    QChar aspas;
    for (qsizetype i = 0; i < linha.size(); ++i) {
      const QChar c = linha.at(i);
      // Inside quotes, blanks and hyphens are no places to break. The quote state starts afresh on
      // each line of the text, so an unclosed apostrophe affects just its own line.
      if (!aspas.isNull()) {
        if (c == aspas) aspas = QChar();
      } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        aspas = c;
      } else if (branco(c) || c == QLatin1Char('-')) {
        quebra = i + 1;
      }
      // With a width of 10, "alpha betas gamma" passes the limit at the final s of "betas"; the
      // last break was after "alpha", so the pieces are "alpha", "betas" and "gamma". A word
      // longer than the width has no break and stays whole.
      if (i - inicio + 1 > largura && quebra > inicio) {
        // Too long: the line ends at the last break, without its trailing
        // blanks, and the next one begins at its first non-blank.
        qsizetype fim = quebra;
        while (fim > inicio && branco(linha.at(fim - 1))) --fim;
        saida << linha.mid(inicio, fim - inicio);
        inicio = quebra;
        while (inicio <= i && branco(linha.at(inicio))) ++inicio;
        quebra = -1;
      }
    }
    // Added even when empty, so "a\n\nb" gives three lines and the blank one keeps its place.
    saida << linha.mid(inicio);
  }
  return saida;
}

// ---------------------------------------------------------------- a field

TCampoBanda::TCampoBanda(TImpressaoBandas& impressao, TBanda* banda) : m_impressao(impressao), m_banda(banda) { Zerar(); }

void TCampoBanda::Zerar()
{
  // The extremes start beyond ordinary values so that the first row replaces them. The parsed
  // trees and the parsing mode are not reset, as they depend on the expression and not on the
  // rows.
  m_contador = 0;
  m_soma = 0;
  m_maximo = -9.9e100;
  m_minimo = 9.9e100;
  // 2048 characters of code 255, above any text read; one shared copy.
  static const QString acimaDeTudo(2048, QChar(255));
  m_maiorTexto.clear();
  m_menorTexto = acimaDeTudo;
  m_textoGuardado = acimaDeTudo;
  m_guardadoInteiro = false;
  m_guardaTipo = 0;
  m_no.reset();
}

namespace {

// Words whose value changes without the row changing (the page counter, the
// clock), or whose tree keeps what it read of one row (a conditional, a user
// function): an expression naming one is parsed for every row. The words are
// looked for in the whole text, quoted texts included, which only ever errs
// on the side of parsing again.
// Whether the text names one of the words or a user function.
bool ibNomeiaAlguma(const QString& texto, const QStringList& palavras, const TFuncoesRelatorio* funcoes)
{
  qsizetype i = 0;
  while (i < texto.size()) {
    const QChar c = texto.at(i);
    if (!(c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char(':'))) {
      ++i;
      continue;
    }
    // Dots and colons belong to the word, so CLI.HOJE and :HOJE are compared whole and do not
    // count as the word HOJE.
    const qsizetype inicio = i;
    while (i < texto.size() && (texto.at(i).isLetterOrNumber() || texto.at(i) == QLatin1Char('_') ||
                                texto.at(i) == QLatin1Char('.') || texto.at(i) == QLatin1Char(':')))
      ++i;
    const QString palavra = texto.mid(inicio, i - inicio).toUpper();
    if (palavras.contains(palavra)) return true;
    if (funcoes && funcoes->contains(palavra)) return true;
  }
  return false;
}

bool ibReutilizavel(const QString& texto, const TFuncoesRelatorio* funcoes)
{
  static const QStringList variaveis = {"SE", "PAGINA", "HOJE", "TODAY", "AGORA", "NOW"};
  return !ibNomeiaAlguma(texto, variaveis, funcoes);
}

// Without the clock or a user function, a tree that names no column reads
// alike on every row of a page.
bool ibIgualNaPagina(const QString& texto, const TFuncoesRelatorio* funcoes)
{
  // SE and PAGINA are left out on purpose of this shorter list: the tree kept under this test is
  // dropped when the page changes, and without a column a conditional has no row to depend on.
  static const QStringList relogio = {"HOJE", "TODAY", "AGORA", "NOW"};
  return !ibNomeiaAlguma(texto, relogio, funcoes);
}

// A column of a data source read on the current row: the literal the resolver
// would give for that row, built again whenever the sources move, once for
// every node that names the same column.
class TIbColunaViva : public TExpression {
public:
  TIbColunaViva(const TImpressaoBandas& ib, const TFonteRelatorio& fonte, int coluna, int vaga)
    : m_ib(ib), m_fonte(fonte), m_coluna(coluna), m_vaga(vaga)
  {
    // The type is taken from the column once, when the node is built, so it can be asked for
    // without reading a row.
    switch (fonte.tipoColuna(coluna)) {
    case TTipoCampo::ftInteger: case TTipoCampo::ftLargeint: m_tipo = TExprType::ttInteger; break;
    case TTipoCampo::ftBoolean: m_tipo = TExprType::ttBoolean; break;
    case TTipoCampo::ftFloat: m_tipo = TExprType::ttFloat; break;
    case TTipoCampo::ftDateTime: case TTipoCampo::ftTime: m_tipo = TExprType::ttDateTime; break;
    default: m_tipo = TExprType::ttString; break;
    }
  }

  // An integer column's value as its literal reads it; a real one's; the text.
  qint32 inteiroDaLinha() const { return qint32(m_fonte.inteiro(m_coluna)); }
  double realDaLinha() const { return m_fonte.real(m_coluna); }
  QString textoDaLinha() const { return m_ib.textoColunaViva(m_vaga); }

protected:
  QString lerTexto() const override { return m_ib.textoColunaViva(m_vaga); }
  double lerDataHora() const override { return atual().AsDateTime(); }
  // Integers and reals are read from the row as the literal would hold them.
  double lerReal() const override
  {
    if (m_tipo == TExprType::ttInteger) return double(inteiroDaLinha());
    if (m_tipo == TExprType::ttFloat) return realDaLinha();
    return atual().AsFloat();
  }
  qint32 lerInteiro() const override { return m_tipo == TExprType::ttInteger ? inteiroDaLinha() : atual().AsInteger(); }
  bool lerLogico() const override { return atual().AsBoolean(); }
  TExprType tipo() const override { return m_tipo; }
  // A null column reads as 0, false or empty, as FLiteralColuna gives it, so the node does not
  // report null either.
  bool nulo() const override { return false; }

private:
  const TExpression& atual() const { return m_ib.literalColunaViva(m_vaga); }
  const TImpressaoBandas& m_ib;
  const TFonteRelatorio& m_fonte;
  int m_coluna;
  // An index into m_colunasVivas and not a pointer, because that vector may grow and move its
  // elements while further expressions are parsed.
  int m_vaga;
  TExprType m_tipo;
};

// A node that is a column of integers, reals or texts read on the current row.
const TIbColunaViva* ibColunaDireta(const PExpression& no)
{
  // The root of the tree must itself be the column: CLI.TOTAL qualifies, while a calculation over
  // CLI.TOTAL has another node at its root and gives null.
  switch (no->ExprType()) {
  case TExprType::ttInteger: case TExprType::ttFloat: case TExprType::ttString:
    return dynamic_cast<const TIbColunaViva*>(no.get());
  default: return nullptr;
  }
}

} // namespace

bool TCampoBanda::operacaoDeValor() const
{
  // A and S print the sum, C the count, M the average, N the least and X the greatest value.
  // Another letter, or none, prints the value of the row itself.
  switch (operacao.unicode()) {
  case 'A': case 'S': case 'C': case 'M': case 'N': case 'X': return false;
  default: return true;
  }
}

// Evaluates the tree now and keeps the result as a literal. A live tree would read the next row
// once the sources move; the null mark is copied separately because the literal holds just a
// value.
PExpression TCampoBanda::congela(const PExpression& no)
{
  PExpression v;
  switch (no->ExprType()) {
  case TExprType::ttDateTime: v = std::make_shared<TDateTimeLiteral>(no->AsDateTime()); break;
  case TExprType::ttFloat: v = std::make_shared<TFloatLiteral>(no->AsFloat()); break;
  case TExprType::ttInteger: v = std::make_shared<TIntegerLiteral>(no->AsInteger()); break;
  case TExprType::ttBoolean: v = std::make_shared<TBooleanLiteral>(no->AsBoolean()); break;
  default: v = std::make_shared<TStringLiteral>(no->AsString()); break;
  }
  if (no->IsNull()) v->SetNull(true);
  return v;
}

const PExpression& TCampoBanda::analisa()
{
  const TImpressaoBandas* ib = &m_impressao;
  // Decided once per field: 1 keeps a single tree whose columns follow the rows, 2 parses again
  // because the tree itself holds values of one row.
  if (m_modo == 0) m_modo = ibReutilizavel(expressao, ib->funcoes()) ? 1 : 2;
  if (m_modo == 1) {
    if (!m_noFixo) {
      bool nomeiaColuna = false;
      m_noFixo = ParseReportExpression(expressao, ib->funcoes(), [ib, &nomeiaColuna](const QString& id, const PParameterList&) {
        if (id.contains(QLatin1Char('.'))) nomeiaColuna = true;
        return ib->FResolveColunaViva(id);
      });
      // A dot marks a column, so an expression without one is made of texts and parameters. Its
      // value cannot change between rows, and Acumular freezes it once.
      m_constante = !nomeiaColuna;
      m_valorConstante.reset();
    }
    return m_noFixo;
  }
  // Parsed anew against the current row; the tree of this row and page is
  // kept, so storing, accumulating and comparing one row parse it once.
  if (m_noLinha && (m_geracaoLinha == m_impressao.geracao() || m_igualNaPagina) && m_paginaLinha == PaginaRelatorio)
    return m_noLinha;
  bool nomeiaColuna = false;
  m_noLinha = ParseReportExpression(expressao, ib->funcoes(), [ib, &nomeiaColuna](const QString& id, const PParameterList&) {
    if (id.contains(QLatin1Char('.'))) nomeiaColuna = true;
    return ib->FResolveIdentificador(id);
  });
  // Lets an expression such as PAGINA alone be parsed once per page instead of once per row; the
  // page test above still renews it.
  m_igualNaPagina = !nomeiaColuna && ibIgualNaPagina(expressao, ib->funcoes());
  m_geracaoLinha = m_impressao.geracao();
  m_paginaLinha = PaginaRelatorio;
  return m_noLinha;
}

void TCampoBanda::Acumular()
{
  const PExpression& no = analisa();
  ++m_contador;
  const TExprType t = no->ExprType();
  if (m_modo == 1 && operacaoDeValor()) {
    // The printed value is the one of this row, not of the row the sources
    // move on to; a value that cannot be read now fails where it is printed.
    // A value printed as it reads needs no totals: once it reads well, the
    // row is done.
    try {
      // Texts and parameters alone read alike on every row: kept once.
      m_guardaTipo = 0;
      // m_guardaTipo tells where the value of the row is: 1 in m_guardaInteiro, 2 in m_guardaReal,
      // 3 in m_guardaTexto, and 0 in m_no. Bare columns thus need no literal built for each row.
      if (m_constante) {
        if (!m_valorConstante) m_valorConstante = congela(no);
        m_no = m_valorConstante;
      } else if (const TIbColunaViva* c = ibColunaDireta(no)) {
        // A column read as it is: its value is kept by its kind.
        m_no.reset();
        switch (no->ExprType()) {
        case TExprType::ttInteger: m_guardaInteiro = c->inteiroDaLinha(); m_guardaTipo = 1; break;
        case TExprType::ttFloat: m_guardaReal = c->realDaLinha(); m_guardaTipo = 2; break;
        default: m_guardaTexto = c->textoDaLinha(); m_guardaTipo = 3; break;
        }
      } else {
        m_no = congela(no);
      }
      return;
    } catch (const EErro&) {
      m_guardaTipo = 0;
      // Parsed with FResolveIdentificador, which answers literals of the current row, so the tree
      // keeps this row's values after the sources move.
      m_no = ParseReportExpression(expressao, m_impressao.funcoes(),
                                   [ib = &m_impressao](const QString& id, const PParameterList&) { return ib->FResolveIdentificador(id); });
    }
  } else {
    m_guardaTipo = 0;
    // For a value parsed row by row, keeping the tree is enough, since its columns are already
    // literals. For a total, TextoImpressao reads the sums and extremes and not m_no.
    m_no = no;
  }
  // Dates are accumulated by their day number. Rows of 10, 30 and 20 leave a sum of 60, a maximum
  // of 30 and a minimum of 10, with a count of 3.
  if (t == TExprType::ttDateTime || t == TExprType::ttFloat || t == TExprType::ttInteger) {
    const double v = no->AsFloat();
    m_soma += v;
    if (v > m_maximo) m_maximo = v;
    if (v < m_minimo) m_minimo = v;
  } else {
    const QString s = no->AsString();
    if (FComparaTextoWin1252(s, m_maiorTexto) > 0) m_maiorTexto = s;
    if (FComparaTextoWin1252(s, m_menorTexto) < 0) m_menorTexto = s;
  }
}

namespace {

// A node that is an integer column read on the current row: its text is the
// number written plainly, so two rows compare by their numbers.
const TIbColunaViva* ibColunaInteira(const PExpression& no)
{
  if (no->ExprType() != TExprType::ttInteger) return nullptr;
  return dynamic_cast<const TIbColunaViva*>(no.get());
}

} // namespace

void TCampoBanda::Guardar()
{
  // Saves the value that Mudou compares with. An integer column is kept as a number, which spares
  // building a text for each row.
  const PExpression& no = analisa();
  if (const TIbColunaViva* c = ibColunaInteira(no)) {
    m_inteiroGuardado = c->inteiroDaLinha();
    m_guardadoInteiro = true;
    return;
  }
  m_guardadoInteiro = false;
  m_textoGuardado = no->AsString();
}

bool TCampoBanda::Mudou()
{
  const PExpression& no = analisa();
  // While both sides are integer columns the numbers decide. Otherwise the saved number is written
  // out as text once, and the comparison goes on by text.
  if (m_guardadoInteiro) {
    if (const TIbColunaViva* c = ibColunaInteira(no)) return c->inteiroDaLinha() != m_inteiroGuardado;
    m_textoGuardado = QString::number(m_inteiroGuardado);
    m_guardadoInteiro = false;
  }
  return no->AsString() != m_textoGuardado;
}

QString TCampoBanda::formata(double valor) const
{
  if (tipo == 1) {
    // A date beyond what a calendar holds (the extremes of a field that read
    // no row) is an error of the run, not a crash.
    if (!std::isfinite(valor) || valor > kIbDataMaxima || valor < kIbDataMinima)
      throw EExpression(QStringLiteral("Data/hora inválida"));
    return mascara.trimmed().isEmpty() ? TextoDataHora(valor) : FFormataDataHora(mascara, valor);
  }
  if (tipo == 2) {
    if (mascara.trimmed().isEmpty()) return TextoReal(valor);
    // The mask is read once for all the values the field writes.
    if (!m_mascaraLida || m_textoMascara != mascara) {
      m_mascaraLida = std::make_unique<TMascaraValor>(mascara);
      m_textoMascara = mascara;
    }
    return m_mascaraLida->formata(valor).trimmed();
  }
  return TextoReal(valor);
}

QString TCampoBanda::TextoImpressao() const
{
  switch (operacao.unicode()) {
  case 'A': case 'S': return formata(m_soma);
  case 'C': return formata(m_contador);
  // A group without rows prints empty instead of dividing by zero. Null numbers read as 0 and
  // still count: 10, null and 20 average 10.
  case 'M': return m_contador == 0 ? QString() : formata(m_soma / m_contador);
  case 'N': return tipo == 0 ? m_menorTexto : formata(m_minimo);
  case 'X': return tipo == 0 ? m_maiorTexto : formata(m_maximo);
  default:
    // The common pairs of kept kind and field type are formatted directly. The rest, such as a
    // text column in a numeric or date field, go through a literal below, which does the
    // conversion.
    if (m_guardaTipo != 0) {
      // What the literal of the kept value would give.
      switch (m_guardaTipo) {
      case 1:
        if (tipo == 2) return formata(double(m_guardaInteiro));
        if (tipo == 0) return QString::number(m_guardaInteiro);
        break;
      case 2:
        if (tipo == 2) return formata(m_guardaReal);
        if (tipo == 0) return TextoReal(m_guardaReal);
        break;
      default:
        if (tipo == 0) return m_guardaTexto;
        break;
      }
      PExpression v;
      switch (m_guardaTipo) {
      case 1: v = std::make_shared<TIntegerLiteral>(m_guardaInteiro); break;
      case 2: v = std::make_shared<TFloatLiteral>(m_guardaReal); break;
      default: v = std::make_shared<TStringLiteral>(m_guardaTexto); break;
      }
      return tipo == 1 ? formata(v->AsDateTime()) : formata(v->AsFloat());
    }
    if (!m_no || m_no->IsNull()) return QString();
    if (tipo == 1) return formata(m_no->AsDateTime());
    if (tipo == 2) return formata(m_no->AsFloat());
    return m_no->AsString();
  }
}

// ---------------------------------------------------------------- bands

int TBanda::FilhoDoTipo(int tipoBanda)
{
  // Turns the stored band type into its place among the children of a parent band. The same
  // numbers mean something else in root bands, where 0 is the report header and 1 the summary; an
  // unknown type gives -1 and the band is skipped.
  switch (tipoBanda) {
  case 2: return CabecalhoPagina;
  case 0: return CabecalhoNivel;
  case 4: return SubNivel;
  case 1: return RodapeNivel;
  case 3: return RodapePagina;
  default: return -1;
  }
}

struct TImpressaoBandas::TLinhaBanda {
  int codBanda = 0, codBandaPai = 0, tipo = 0, altura = 0, bordaSup = 0, bordaInf = 0;
  bool imprime = false;
};

// Carries both printed fields and group breaks; with agrup set, just codBanda and campo are
// filled, campo being the break's formula.
struct TImpressaoBandas::TLinhaCampo {
  int codBanda = 0;
  bool agrup = false;
  QString abrevQuery, campo, operacao, tipo, mascara, alinhamento;
  int linha = 0, coluna = 0, altura = 0, largura = 0;
};

TImpressaoBandas::TImpressaoBandas(TContextoBandas& contexto) : m_ctx(contexto) {}

// Defined here, where TLinhaBanda and TLinhaCampo are complete, as destroying the containers that
// hold them requires.
TImpressaoBandas::~TImpressaoBandas() = default;

TFonteRelatorio* TImpressaoBandas::fonte(const QString& abrev) const
{
  for (TFonteRelatorio* f : m_ctx.fontes)
    if (f->abrev().compare(abrev, Qt::CaseInsensitive) == 0) return f;
  return nullptr;
}

PExpression TImpressaoBandas::FResolveColunaViva(const QString& identificador) const
{
  // The first dot separates source and column: CLI.NOME is looked up as column NOME of source CLI.
  // An unknown source or column gives null, and a name without a dot is resolved as a parameter.
  const qsizetype ponto = identificador.indexOf(QLatin1Char('.'));
  if (ponto < 0) return FResolveIdentificador(identificador);
  TFonteRelatorio* f = fonte(identificador.left(ponto));
  if (!f) return nullptr;
  const int c = f->coluna(identificador.mid(ponto + 1));
  if (c < 0) return nullptr;
  int vaga = 0;
  // Expressions naming the same column of the same source share one slot, so its literal and text
  // are built at most once for each position of the sources.
  while (vaga < int(m_colunasVivas.size()) && (m_colunasVivas[size_t(vaga)].fonte != f || m_colunasVivas[size_t(vaga)].coluna != c))
    ++vaga;
  if (vaga == int(m_colunasVivas.size())) m_colunasVivas.push_back({f, c});
  return std::make_shared<TIbColunaViva>(*this, *f, c, vaga);
}

const TExpression& TImpressaoBandas::literalColunaViva(int vaga) const
{
  TColunaViva& v = m_colunasVivas[size_t(vaga)];
  // The cached literal serves until m_geracao changes. The reference returned is replaced at the
  // next rebuild, so it must not be kept across a move of the sources.
  if (!v.literal || v.geracao != m_geracao) {
    v.literal = FLiteralColuna(*v.fonte, v.coluna);
    v.geracao = m_geracao;
  }
  return *v.literal;
}

QString TImpressaoBandas::textoColunaViva(int vaga) const
{
  TColunaViva& v = m_colunasVivas[size_t(vaga)];
  // The text has a generation of its own because it can be asked for without the literal, and the
  // literal without the text.
  if (v.geracaoTexto != m_geracao) {
    switch (v.fonte->tipoColuna(v.coluna)) {
    case TTipoCampo::ftInteger: case TTipoCampo::ftLargeint: case TTipoCampo::ftBoolean: case TTipoCampo::ftFloat:
    case TTipoCampo::ftDateTime: case TTipoCampo::ftTime:
      v.texto = literalColunaViva(vaga).AsString();
      break;
    default:
      // A text column's literal holds the row's text as it is.
      v.texto = v.fonte->texto(v.coluna);
      break;
    }
    v.geracaoTexto = m_geracao;
  }
  return v.texto;
}

PExpression TImpressaoBandas::FLiteralColuna(const TFonteRelatorio& f, int c)
{
  // Integers, reals and texts are read by their kind (0 or empty when null).
  switch (f.tipoColuna(c)) {
  case TTipoCampo::ftInteger: case TTipoCampo::ftLargeint: return std::make_shared<TIntegerLiteral>(qint32(f.inteiro(c)));
  case TTipoCampo::ftFloat: return std::make_shared<TFloatLiteral>(f.real(c));
  case TTipoCampo::ftBoolean: case TTipoCampo::ftDateTime: case TTipoCampo::ftTime: break;
  default: return std::make_shared<TStringLiteral>(f.texto(c));
  }
  const QVariant v = f.valor(c);
  const bool nulo = v.isNull();
  switch (f.tipoColuna(c)) {
  case TTipoCampo::ftBoolean: return std::make_shared<TBooleanLiteral>(!nulo && v.toBool());
  case TTipoCampo::ftDateTime:
    return std::make_shared<TDateTimeLiteral>(nulo ? 0.0 : FDataHoraParaNumero(v.toDateTime()));
  case TTipoCampo::ftTime:
  // A time becomes a fraction of a day: 06:00 is 21600000 ms, and divided by 86400000 gives 0.25.
  default: return std::make_shared<TDateTimeLiteral>(nulo ? 0.0 : v.toTime().msecsSinceStartOfDay() / 86400000.0);
  }
}

PExpression TImpressaoBandas::FResolveIdentificador(const QString& identificador) const
{
  const qsizetype ponto = identificador.indexOf(QLatin1Char('.'));
  if (ponto >= 0) {
    TFonteRelatorio* f = fonte(identificador.left(ponto));
    if (!f) return nullptr;
    const int c = f->coluna(identificador.mid(ponto + 1));
    if (c < 0) return nullptr;
    return FLiteralColuna(*f, c);
  }
  if (identificador.startsWith(QLatin1Char(':'))) {
    // The name is searched in upper case without its colon, so the keys of m_ctx.valores have to
    // be in upper case.
    const PExpression p = m_ctx.valores.value(identificador.mid(1).toUpper());
    if (!p) return nullptr;
    // A new literal is built from the parameter's value, so the tree does not share a node with
    // the context.
    switch (p->ExprType()) {
    case TExprType::ttDateTime: return std::make_shared<TDateTimeLiteral>(p->AsDateTime());
    case TExprType::ttFloat: return std::make_shared<TFloatLiteral>(p->AsFloat());
    case TExprType::ttInteger: return std::make_shared<TIntegerLiteral>(p->AsInteger());
    case TExprType::ttBoolean: return std::make_shared<TBooleanLiteral>(p->AsBoolean());
    default: return std::make_shared<TStringLiteral>(p->AsString());
    }
  }
  return nullptr;
}

void TImpressaoBandas::PLiberaBandas()
{
  // The bands go before the column slots, since their trees refer to slots by index. m_atual
  // points into m_detalhes and is cleared with it.
  m_detalhes.clear();
  m_cabecalho.reset();
  m_sumario.reset();
  m_atual = nullptr;
  m_linhas.clear();
  m_linhasCampos.clear();
  m_colunasVivas.clear();
}

std::unique_ptr<TBanda> TImpressaoBandas::PCarregaBanda(const TLinhaBanda& linha, TBanda* pai, std::vector<int>& cadeia)
{
  // Builds one band with its fields, then its children by recursion. The rows stay in the order
  // they were read, which sets the order in which fields are written over each other.
  auto b = std::make_unique<TBanda>();
  b->codBanda = linha.codBanda;
  b->imprime = linha.imprime;
  b->tipo = linha.tipo;
  b->altura = std::max(0, linha.altura);
  b->bordaSup = linha.bordaSup;
  b->bordaInf = linha.bordaInf;
  b->pai = pai;
  for (const TLinhaCampo& lc : m_linhasCampos) {
    if (lc.codBanda != linha.codBanda) continue;
    auto c = std::make_unique<TCampoBanda>(*this, b.get());
    if (lc.agrup) {
      c->operacao = QLatin1Char('V');
      c->expressao = lc.campo;
      b->agrup.push_back(std::move(c));
      continue;
    }
    const QChar t = ibLetra(lc.tipo);
    c->tipo = t == QLatin1Char('D') ? 1 : t == QLatin1Char('N') ? 2 : 0;
    c->operacao = ibLetra(lc.operacao);
    // With *FORMULA the field text is the expression itself; with *TEXTO it becomes a quoted text
    // with its apostrophes doubled, so D'água is parsed as 'D''água'. Otherwise source and column
    // are joined with a dot.
    if (lc.abrevQuery.compare(QLatin1String("*FORMULA"), Qt::CaseInsensitive) == 0) c->expressao = lc.campo;
    else if (lc.abrevQuery.compare(QLatin1String("*TEXTO"), Qt::CaseInsensitive) == 0)
      c->expressao = QLatin1Char('\'') + QString(lc.campo).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    else c->expressao = lc.abrevQuery + QLatin1Char('.') + lc.campo;
    c->mascara = lc.mascara;
    c->Linha = lc.linha;
    c->Coluna = lc.coluna;
    c->Altura = lc.altura;
    c->Largura = lc.largura;
    c->alinhamento = ibLetra(lc.alinhamento);
    b->campos.push_back(std::move(c));
  }
  // Holds the codes from the root down to this band and is popped on the way out, so a code is
  // refused just when it appears among its own ancestors.
  cadeia.push_back(linha.codBanda);
  for (const TLinhaBanda& l : m_linhas) {
    if (l.codBandaPai != linha.codBanda) continue;
    const int slot = TBanda::FilhoDoTipo(l.tipo);
    if (slot < 0) continue;
    // A band that is its own ancestor would be loaded without end.
    if (std::find(cadeia.begin(), cadeia.end(), l.codBanda) != cadeia.end())
      throw EBancoDados(QStringLiteral("As bandas do layout %1 formam um ciclo (banda %2).").arg(m_ctx.codLayout).arg(l.codBanda));
    // One slot per type: if a parent has two children of the same type, the one with the higher
    // band code replaces the other.
    b->filhos[size_t(slot)] = PCarregaBanda(l, b.get(), cadeia);
  }
  cadeia.pop_back();
  return b;
}

namespace {

void ibCamposArvore(const TBanda* b, std::vector<TCampoBanda*>& saida)
{
  if (!b) return;
  for (const auto& c : b->campos) saida.push_back(c.get());
  for (const auto& f : b->filhos) ibCamposArvore(f.get(), saida);
}

void ibComparadosArvore(const TBanda* b, std::vector<TCampoBanda*>& saida)
{
  if (!b) return;
  // Within the detail tree, printed plain values are compared as well as the declared breaks, so a
  // change in either one ends the group that PAvancaDados gathers.
  for (const auto& c : b->campos)
    if (c->operacao == QLatin1Char('V')) saida.push_back(c.get());
  for (const auto& f : b->filhos) ibComparadosArvore(f.get(), saida);
  for (const auto& c : b->agrup) saida.push_back(c.get());
}

} // namespace

void TImpressaoBandas::PMontaListas(TBanda& d)
{
  // The header and summary fields join the list of each detail, which lets a report total run
  // across the details. The lists hold raw pointers into the trees and are valid until
  // PLiberaBandas.
  d.acumulados.clear();
  ibCamposArvore(m_cabecalho.get(), d.acumulados);
  ibCamposArvore(&d, d.acumulados);
  ibCamposArvore(m_sumario.get(), d.acumulados);
  d.niveis.clear();
  // Follows the chain of sublevels, so niveis[0] is the detail itself and the last entry is the
  // innermost level.
  for (TBanda* n = &d; n; n = n->filho(TBanda::SubNivel)) d.niveis.push_back(n);
  d.comparados.clear();
  ibComparadosArvore(&d, d.comparados);
}

void TImpressaoBandas::PMontaBandas()
{
  PLiberaBandas();
  // Bands, fields and breaks in key order, so that a layout prints alike everywhere.
  TConsulta q(m_ctx.conexao);
  q.setSQL(QStringLiteral("select * from GRel_Layouts_Bandas where CodLayout = :CodLayout order by CodBanda"));
  q.ParamByName(QStringLiteral("CodLayout")).setAsInteger(m_ctx.codLayout);
  q.Open();
  for (; !q.Eof(); q.Next()) {
    TLinhaBanda l;
    l.codBanda = q.FieldByName(QStringLiteral("CODBANDA")).AsInteger();
    l.codBandaPai = q.FieldByName(QStringLiteral("CODBANDAPAI")).AsInteger();
    l.tipo = q.FieldByName(QStringLiteral("TIPOBANDA")).AsInteger();
    l.imprime = q.FieldByName(QStringLiteral("IMPRIME")).AsString() == QLatin1String("S");
    l.altura = q.FieldByName(QStringLiteral("ALTURABANDA")).AsInteger();
    l.bordaSup = q.FieldByName(QStringLiteral("BORDASUP")).AsInteger();
    l.bordaInf = q.FieldByName(QStringLiteral("BORDAINF")).AsInteger();
    m_linhas.push_back(l);
  }
  TConsulta c(m_ctx.conexao);
  c.setSQL(QStringLiteral("select * from GRel_Layouts_Bandas_Campos where CodLayout = :CodLayout order by CodBanda, CodCampo"));
  c.ParamByName(QStringLiteral("CodLayout")).setAsInteger(m_ctx.codLayout);
  c.Open();
  for (; !c.Eof(); c.Next()) {
    TLinhaCampo l;
    l.codBanda = c.FieldByName(QStringLiteral("CODBANDA")).AsInteger();
    l.abrevQuery = c.FieldByName(QStringLiteral("ABREVQUERY")).AsString().trimmed();
    l.campo = c.FieldByName(QStringLiteral("CAMPO")).AsString();
    l.operacao = c.FieldByName(QStringLiteral("OPERACAO")).AsString();
    l.tipo = c.FieldByName(QStringLiteral("TIPO")).AsString();
    l.mascara = c.FieldByName(QStringLiteral("MASCARA")).AsString();
    l.linha = c.FieldByName(QStringLiteral("LINHA")).AsInteger();
    l.coluna = c.FieldByName(QStringLiteral("COLUNA")).AsInteger();
    l.altura = c.FieldByName(QStringLiteral("ALTURA")).AsInteger();
    l.largura = c.FieldByName(QStringLiteral("LARGURA")).AsInteger();
    l.alinhamento = c.FieldByName(QStringLiteral("ALINHAMENTO")).AsString();
    m_linhasCampos.push_back(l);
  }
  TConsulta a(m_ctx.conexao);
  a.setSQL(QStringLiteral("select CodBanda, Formula from GRel_Layouts_Bandas_Agrup where CodLayout = :CodLayout "
                          "order by CodBanda, CodAgrup"));
  a.ParamByName(QStringLiteral("CodLayout")).setAsInteger(m_ctx.codLayout);
  a.Open();
  for (; !a.Eof(); a.Next()) {
    TLinhaCampo l;
    l.codBanda = a.FieldByName(QStringLiteral("CODBANDA")).AsInteger();
    l.agrup = true;
    l.campo = a.FieldByName(QStringLiteral("FORMULA")).AsString();
    m_linhasCampos.push_back(l);
  }

  std::vector<int> cadeia;
  for (const TLinhaBanda& l : m_linhas) {
    // Roots have parent code 0. Among them type 0 is the report header, 1 the summary and 1000 to
    // 1999 a detail, by the integer division: 1002 / 1000 is 1.
    if (l.codBandaPai != 0) continue;
    if (l.tipo == 0) m_cabecalho = PCarregaBanda(l, nullptr, cadeia);
    else if (l.tipo == 1) m_sumario = PCarregaBanda(l, nullptr, cadeia);
    else if (l.tipo / 1000 == 1) m_detalhes.push_back(PCarregaBanda(l, nullptr, cadeia));
  }
  // The lists are built once every band is read, so that the report header
  // and summary accumulate whatever their place among the rows.
  for (auto& d : m_detalhes) PMontaListas(*d);
}

// ---------------------------------------------------------------- printing

int TImpressaoBandas::FAlturaBanda(const TBanda* b) const
{
  if (!b || !b->imprime) return 0;
  // Each border takes a line unless its type is 2: a height of 3 with a top border of 0 and a
  // bottom border of 2 occupies 4 lines. A band that does not print occupies none.
  return b->altura + (b->bordaSup != 2 ? 1 : 0) + (b->bordaInf != 2 ? 1 : 0);
}

void TImpressaoBandas::imprimeLinha(const QString& texto) { m_ctx.motor->PrintText({}, texto, 0, true); }

void TImpressaoBandas::PPosicionaTexto(const TCampoBanda& campo, QStringList& linhas) const
{
  // Linha and Coluna count from 1, so a line below 1 has no place in the band.
  if (campo.Linha < 1 || campo.Largura <= 0) return;
  const auto coloca = [&](int i, const QString& peca) {
    const int l = campo.Linha - 1 + i;
    if (l >= linhas.size()) return false;
    // What goes in: the piece cut to the width; aligned right, the last
    // `Largura` characters of the piece after `Largura` blanks.
    const QChar* dados = peca.constData();
    qsizetype n = std::min<qsizetype>(peca.size(), campo.Largura);
    qsizetype brancos = 0;
    // Aligned right in a width of 8, "99,00" gets three blanks before it. In a width of 6,
    // "1.250,00" keeps its last six characters, "250,00"; aligned left it would keep the first
    // six.
    if (campo.alinhamento == QLatin1Char('D')) {
      if (peca.size() >= campo.Largura) {
        dados += peca.size() - campo.Largura;
      } else {
        brancos = campo.Largura - peca.size();
      }
    }
    QString& alvo = linhas[l];
    const qsizetype tamanho = alvo.size();
    QChar* destino = alvo.data();
    for (qsizetype k = 0; k < brancos + n; ++k) {
      // What falls left of the first column is skipped and what passes the page width is cut. The
      // blanks of right alignment are written too, over any field already placed there.
      const qsizetype pos = campo.Coluna - 1 + k;
      if (pos < 0) continue;
      if (pos >= tamanho) break;
      destino[pos] = k < brancos ? QChar(QLatin1Char(' ')) : dados[k - brancos];
    }
    return true;
  };
  const QString texto = campo.TextoImpressao();
  if (texto.size() <= campo.Largura && !texto.contains(QLatin1Char('\n')) && !texto.contains(QLatin1Char('\r'))) {
    // One piece: what the splitter would give.
    if (campo.Altura > 0) coloca(0, texto);
    return;
  }
  const QStringList pecas = FQuebraLinhas(texto, campo.Largura);
  // Altura limits how many pieces are written; the loop also ends when the band has no further
  // line.
  for (int i = 0; i < campo.Altura && i < pecas.size(); ++i)
    if (!coloca(i, pecas[i])) break;
}

void TImpressaoBandas::PImprimeBanda(TBanda* b, bool verificaPagina)
{
  if (!b) return;
  if (b->imprime) {
    const int altura = FAlturaBanda(b);
    // Must come before the line buffer is filled: the break prints the page's footer and header
    // through this same method, and they use the same m_linhasBanda. Those calls pass false here,
    // which keeps a break from starting another.
    if (verificaPagina && m_linhaAtual + altura > m_limite) PQuebraPagina();
    const int largura = std::max(0, m_ctx.motor->PageWidth);
    // The band's lines, blank, kept from band to band.
    QStringList& linhas = m_linhasBanda;
    linhas.resize(b->altura);
    for (QString& l : linhas) l.fill(QLatin1Char(' '), largura);
    for (const auto& c : b->campos) PPosicionaTexto(*c, linhas);
    const auto borda = [&](int tipo) {
      if (tipo == 2) return;
      // Only 0 and 1 have a character; another value still takes its line.
      imprimeLinha(tipo == 0 ? QString(largura, QLatin1Char('-')) : tipo == 1 ? QString(largura, QLatin1Char('=')) : QString());
    };
    borda(b->bordaSup);
    // The padding that made room for the fields is removed again, so lines go to the engine
    // without trailing blanks.
    for (QString& l : linhas) {
      qsizetype fim = l.size();
      while (fim > 0 && l.at(fim - 1) == QLatin1Char(' ')) --fim;
      l.truncate(fim);
      imprimeLinha(l);
    }
    borda(b->bordaInf);
    m_linhaAtual += altura;
  }
  // Done even for a band that does not print. With groups of 10 + 20 and then 5, an S field prints
  // 30 and 5, while an A field keeps its sum and prints 30 and 35.
  for (const auto& c : b->campos)
    if (c->operacao != QLatin1Char('A')) c->Zerar();
}

void TImpressaoBandas::PQuebraPagina()
{
  if (!m_primeiraPagina) {
    if (m_linhaAtual != 1)
      for (; m_linhaAtual < m_limite; ++m_linhaAtual) imprimeLinha(QString());
    PImprimeBanda(m_atual ? m_atual->filho(TBanda::RodapePagina) : nullptr, false);
    for (int i = 0; i < LinhasRodapeImpressao; ++i) imprimeLinha(QString());
  }
  for (int i = 0; i < LinhasCabecalhoImpressao; ++i) imprimeLinha(QString());
  // Reset before the page header prints, because PImprimeBanda adds the header's height to it.
  m_linhaAtual = 1;
  ++PaginaRelatorio;
  PImprimeBanda(m_atual ? m_atual->filho(TBanda::CabecalhoPagina) : nullptr, false);
  m_primeiraPagina = false;
}

bool TImpressaoBandas::FFimDados() const
{
  // The data ends when the last source reaches its end, so a longer source keeps the report going.
  // With no sources it has ended at once.
  for (TFonteRelatorio* f : m_ctx.fontes)
    if (!f->Eof()) return false;
  return true;
}

void TImpressaoBandas::primeiraLinhaFontes()
{
  for (TFonteRelatorio* f : m_ctx.fontes) f->First();
  // Without this step the cached column values and the trees kept for one row would still answer
  // with the row just left.
  ++m_geracao;
}

void TImpressaoBandas::proximaLinhaFontes()
{
  // The sources move together, one row each; nothing here matches their rows by key.
  for (TFonteRelatorio* f : m_ctx.fontes) f->Next();
  ++m_geracao;
}

void TImpressaoBandas::PAvancaDados()
{
  // The end is declared one call late, so that the last group gathered is still printed before
  // PImprimeNiveis stops.
  if (FFimDados()) {
    m_fimDados = true;
    return;
  }
  const auto& comparados = m_atual->comparados;
  for (;;) {
    // The row is saved for comparison and accumulated before the sources move. For break values 7,
    // 7 and 8, one call takes in both 7s and stops with the sources on 8; with nothing to compare,
    // each row is a group.
    for (TCampoBanda* c : comparados) c->Guardar();
    for (TCampoBanda* c : m_atual->acumulados) c->Acumular();
    proximaLinhaFontes();
    if (comparados.empty() || FFimDados()) break;
    if (std::any_of(comparados.begin(), comparados.end(), [](TCampoBanda* c) { return c->Mudou(); })) break;
  }
}

void TImpressaoBandas::PImprimeNiveis()
{
  const std::vector<TBanda*>& niveis = m_atual->niveis;
  const int n = int(niveis.size());
  int s = 0;
  while (!m_fimDados) {
    // Prints from the outermost level that changed down to the innermost, with each level's header
    // before its band; the first round starts at level 0.
    for (int k = s; k < n; ++k) {
      PImprimeBanda(niveis[size_t(k)]->filho(TBanda::CabecalhoNivel), true);
      PImprimeBanda(niveis[size_t(k)], true);
    }
    // The innermost level closes after each group. An outer level closes when its own break
    // changed, which also closes the levels inside it, and the end of the data closes them all.
    int k = n - 1;
    if (FFimDados()) {
      k = 0;
    } else {
      for (int j = 0; j < n; ++j) {
        const auto& agrup = niveis[size_t(j)]->agrup;
        if (std::any_of(agrup.begin(), agrup.end(), [](const auto& c) { return c->Mudou(); })) {
          k = j;
          break;
        }
      }
    }
    // Footers go from the inside out. With three levels and a break at level 1, the footers of 2
    // and 1 print, and the next round prints levels 1 and 2 again.
    for (int j = n - 1; j >= k; --j) PImprimeBanda(niveis[size_t(j)]->filho(TBanda::RodapeNivel), true);
    for (int j = k; j < n; ++j)
      for (const auto& c : niveis[size_t(j)]->agrup) c->Guardar();
    // Has to follow the footers: it accumulates the next group, whose rows would otherwise enter
    // the totals being printed.
    PAvancaDados();
    s = k;
  }
}

bool TImpressaoBandas::PImprimeRelatorio()
{
  // A single source with rows is enough to go on. With no sources the test also holds, and the
  // alert is shown.
  if (std::all_of(m_ctx.fontes.begin(), m_ctx.fontes.end(), [](TFonteRelatorio* f) { return f->IsEmpty(); })) {
    TMessageUtil::FAlerta(kIbSemDados);
    return false;
  }
  TPrintFast& motor = *m_ctx.motor;
  // The engine writes every line of every page itself.
  motor.PageHeader = false;
  // A callback in the context takes the place of the usual print configuration; if either one
  // returns false, nothing is printed.
  const bool configurado = m_ctx.configuraImpressao ? m_ctx.configuraImpressao(motor)
                                                    : FConfiguraImpressao(&motor, QStringLiteral("FGRelRelatorio"));
  if (!configurado) return false;
  if (QtLinhasConfiguradasImpressao <= 0)
    motor.QtLines = m_ctx.linhasPagina - LinhasCabecalhoImpressao - LinhasRodapeImpressao;
  motor.PageWidth = m_ctx.colunasPagina;
  // Without the engine's page header the lines are counted from 1, as the
  // page file's records of a page begin.
  if (motor.LineNumber == 0) motor.LineNumber = 1;

  m_linhaAtual = 1;
  m_primeiraPagina = true;
  PaginaRelatorio = 1;
  for (size_t i = 0; i < m_detalhes.size(); ++i) {
    m_atual = m_detalhes[i].get();
    m_limite = motor.QtLines - FAlturaBanda(m_atual->filho(TBanda::RodapePagina)) + 1;
    primeiraLinhaFontes();
    m_fimDados = false;
    // The first group is gathered before the page opens, so that fields in the page and report
    // headers already have values.
    PAvancaDados();
    PQuebraPagina();
    if (i == 0) PImprimeBanda(m_cabecalho.get(), false);
    PImprimeNiveis();
    if (i + 1 == m_detalhes.size()) PImprimeBanda(m_sumario.get(), false);
  }
  // Closes the last page: blank lines push the footer down to its fixed place, and the foot margin
  // follows. m_atual is still the last detail here, and null if the layout had none.
  if (m_linhaAtual != 1 && m_atual) {
    for (; m_linhaAtual < m_limite; ++m_linhaAtual) imprimeLinha(QString());
    PImprimeBanda(m_atual->filho(TBanda::RodapePagina), false);
    for (int i = 0; i < LinhasRodapeImpressao; ++i) imprimeLinha(QString());
  }
  motor.EndDoc();
  return true;
}
