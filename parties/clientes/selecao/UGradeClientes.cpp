/*
 * Fills the result grid from an open customer query, adds up the totals and can write the listed
 * sale dates back to Cliente. FMontaColunas() turns the configured columns into m_origens, which
 * drives the later steps: PReservaLinhas(), PCarregaDatasVenda(), PAdicionaLinha() for the rows,
 * PFinaliza(), and FGravaDatasVenda() last. Painting is off between FMontaColunas() and
 * PFinaliza(), so a run that stops early still has to be finished. Look-up values are cached by
 * key, and the sale dates come from a grouped query over PedidoC read beside the rows.
 */
#include "parties/clientes/selecao/UGradeClientes.h"
#include "core/funcoes/UFormatoBrasil.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/ULeiturasAntecipadas.h"
#include "core/bd/UTransacao.h"
#include "core/controles/UGradeVariaveis.h"
#include "core/funcoes/UNumeros.h"
#include "parties/fornecedores/URelListaFornecedores.h"
#include "parties/listagens/UListagemTabulada.h"
#include <QAbstractItemModel>
#include <QMap>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

// Look-up tables: the customer's key column and the table's own.
struct gcl_Busca {
  const char* tabela;
  const char* chaveCliente;
  // The two key names may differ: for VENDEND, the customer's CODVENDEND1 is searched in
  // CODVENDEDOR.
  const char* chaveTabela;
};
// A table added here also becomes listable, because FTabelasGradeClientes() builds its list from
// these entries.
const gcl_Busca gcl_buscas[] = {
  {"CADSEGM", "CODSEGMENTO", "CODSEGMENTO"}, {"CLASCLI", "CODCLASCLI", "CODCLASCLI"},
  {"CIDADES", "CODCIDADE", "CODCIDADE"},     {"CONTACT", "CTCTBRED", "CONTAREDU"},
  {"TRANSPT", "CODTRANSPT", "CODTRANSPT"},   {"VENDEND", "CODVENDEND1", "CODVENDEDOR"},
  {"CONDPAG", "CODPRAZO", "CODPRAZO"},       {"OPERADORASCEL", "CODOPCEL", "CODOPCEL"},
};

// Contact text columns under their names in the selection.
QString gcl_aliasContato(const QString& campo)
{
  static const QHash<QString, QString> m = {
    {QStringLiteral("CONTATO"), QStringLiteral("CLIENTECONTATO")}, {QStringLiteral("DEPARTAMENTO"), QStringLiteral("DEPTOCONTATO")},
    {QStringLiteral("EMAIL"), QStringLiteral("EMAILCONTATO")},     {QStringLiteral("FAX"), QStringLiteral("FAXCONTATO")},
    {QStringLiteral("TELEFONE"), QStringLiteral("TELCONTATO")}};
  // A column without an entry keeps its own name.
  return m.value(campo, campo);
}

QString gcl_celula(const QTableWidget* g, int l, int c)
{
  // A cell that was never set has no item in a QTableWidget; it reads as empty text.
  const QTableWidgetItem* i = g->item(l, c);
  return i ? i->text() : QString();
}

void gcl_poe(QTableWidget* g, int l, int c, const QString& t)
{
  // An existing item is reused, so its other properties survive; a new one belongs to the grid
  // from here on.
  if (QTableWidgetItem* i = g->item(l, c))
    i->setText(t);
  else
    g->setItem(l, c, new QTableWidgetItem(t));
}

// "dd/mm/yyyy", written digit by digit (a listing writes one per customer).
QString gcl_data(const QDate& d)
{
  if (!d.isValid()) return {};
  const int a = d.year();
  // The digits below assume a year of four figures, so other years take the general formatting.
  if (a < 1000 || a > 9999) return d.toString(QStringLiteral("dd/MM/yyyy"));
  const QChar t[10] = {QChar(u'0' + d.day() / 10),   QChar(u'0' + d.day() % 10),    QChar(u'/'),
                       QChar(u'0' + d.month() / 10), QChar(u'0' + d.month() % 10),  QChar(u'/'),
                       QChar(u'0' + a / 1000),       QChar(u'0' + a / 100 % 10),    QChar(u'0' + a / 10 % 10),
                       QChar(u'0' + a % 10)};
  return QString(t, 10);
}

// A value as the grid shows it: numbers as numbers, dates as dates.
QString gcl_texto(const TCampo& c)
{
  // Null is tested before the type, or an empty number would show as 0.
  if (c.IsNull()) return {};
  switch (c.DataType()) {
  case TTipoCampo::ftInteger:
  case TTipoCampo::ftLargeint: return QString::number(c.AsLargeInt());
  // Two decimals with a comma and no thousands separator: 1234.5 shows as "1234,50".
  case TTipoCampo::ftFloat: return QString::number(c.AsFloat(), 'f', 2).replace('.', ',');
  case TTipoCampo::ftDateTime: return gcl_data(c.AsDateTime().date());
  case TTipoCampo::ftTime: return c.AsDateTime().time().toString(QStringLiteral("HH:mm:ss"));
  default: return c.AsString();
  }
}

} // namespace

const QStringList& FTabelasGradeClientes()
{
  // Built once, at the first call, and shared afterwards.
  static const QStringList t = [] {
    QStringList r{QStringLiteral("CLIENTE"), QStringLiteral("CLIENTECONTATOS")};
    for (const gcl_Busca& b : gcl_buscas) r << QString::fromLatin1(b.tabela);
    return r;
  }();
  return t;
}

bool FListagemTemContatos(TConexaoBanco* conexao)
{
  TConsulta q(conexao);
  // Both the chosen and the default columns are counted, whichever set the run will use, so the
  // answer can be true when the grid shows no contact column.
  q.setSQL(QStringLiteral("Select Count(*) From VarCorel Where Tabela = 'CLIENTECONTATOS' And NomeForm = 'FFILTROCL' "
                          "And (Selecionado = 'S' Or Padrao = 'S')"));
  q.Open();
  return q.Fields(0).AsInteger() > 0;
}

QStringList FColunasClienteGrade(TConexaoBanco* conexao, bool selecionados)
{
  // The customer code is read even when it is not shown, because the sale dates are matched to the
  // rows by it.
  QStringList r{QStringLiteral("CODCLIENTE")};
  const auto poe = [&r](const QString& c) {
    if (!r.contains(c)) r << c;
  };
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select Tabela, Campo From VarCorel Where NomeForm = 'FFILTROCL' And %1 = 'S'")
             .arg(selecionados ? QStringLiteral("Selecionado") : QStringLiteral("Padrao")));
  q.Open();
  for (; !q.Eof(); q.Next()) {
    const QString tabela = q.Fields(0).AsString().trimmed().toUpper(), campo = q.Fields(1).AsString().trimmed().toUpper();
    if (tabela == u"CLIENTE") {
      // The configured name is compared with the real columns before it can enter the statement.
      if (FColunaListavel(conexao, FTabelasGradeClientes(), tabela, campo)) poe(campo);
    } else {
      // A look-up column needs the customer's key and not the column itself, which FValor() reads
      // later. Two columns of CIDADES add CODCIDADE once, and a contact column adds nothing here.
      for (const gcl_Busca& b : gcl_buscas)
        if (tabela == QLatin1String(b.tabela)) poe(QString::fromLatin1(b.chaveCliente));
    }
  }
  return r;
}

QStringList FTextoTabuladoGrade(const QTableWidget* dados, const QTableWidget* totais, const QTableWidget* detalhe)
{
  // The map is keyed by the position in the grid, so the listing follows the order of the columns
  // on screen even when the detail rows are in another order.
  QMap<int, TColunaTabulada> porColuna;
  for (int l = 0; l < detalhe->rowCount(); ++l) {
    TColunaTabulada c;
    c.Tabela = gcl_celula(detalhe, l, 0);
    c.Campo = gcl_celula(detalhe, l, 1);
    c.Totaliza = gcl_celula(detalhe, l, 6) == u"S";
    c.Mascara = gcl_celula(detalhe, l, 8).trimmed();
    c.Descricao = gcl_celula(detalhe, l, 9);
    c.Tamanho = gcl_celula(detalhe, l, 10).toInt();
    porColuna.insert(gcl_celula(detalhe, l, 2).toInt(), c);
  }
  const QList<TColunaTabulada> colunas = porColuna.values();
  QStringList somas;
  // The totals are taken by position from row 0, so they stay in line with the sorted columns.
  for (int c = 0; c < colunas.size(); ++c) somas << gcl_celula(totais, 0, c);
  QStringList r = FTextoTabulado(
    colunas, dados->rowCount(),
    [&](qsizetype l, int c) {
      const QString t = gcl_celula(dados, int(l), c);
      // Without a mask the text is cut to the column's width; with one it is passed on whole.
      return colunas[c].Mascara.isEmpty() ? t.left(colunas[c].Tamanho) : t;
    },
    somas, {QStringLiteral("Totalizacao"), QStringLiteral("Total de Registros ..: "), true});
  // An empty line before the closing rule, also after the totals.
  if (r.size() >= 3 && !r[r.size() - 3].isEmpty()) r.insert(r.size() - 2, QString());
  return r;
}

// Where the cells of one grid column come from. FMontaColunas() sets the kind and the names, and
// PPreparaLeitura() adds the positions once the query is known. The kind Vazia with a text in erro
// marks a column that was refused.
struct TGradeClientes::TOrigem {
  enum { Vazia, Cliente, Contato, Busca, DataPrimeira, DataUltima } tipo = Vazia;
  QString tabela, campo, chaveCliente, chaveTabela;
  int coluna = 0;
  int tamanho = 0;
  bool totaliza = false;
  // In the query: the column read (the customer's key of a look-up), its
  // type, and the operator's name that a cell operator needs.
  int posicao = -1;
  TTipoCampo tipoCampo = TTipoCampo::ftUnknown;
  int posOperadora = -1;
  // Filled by FValor() and emptied when a new query is prepared.
  QHash<QString, QString> lidos; // look-up cells by key
  QString erro;                  // a column that cannot be read: its warning, for every row
};

TGradeClientes::TGradeClientes(TConexaoBanco* conexao, QTableWidget* dados, QTableWidget* totais, QTableWidget* detalhe)
  : m_conexao(conexao), m_dados(dados), m_totais(totais), m_detalhe(detalhe)
{
}

// Defined here, where TOrigem and the types behind the owning pointers are complete, as their
// destruction requires.
TGradeClientes::~TGradeClientes() = default;

int TGradeClientes::colunas() const { return int(m_origens.size()); }

bool TGradeClientes::FMontaColunas(bool selecionados)
{
  // State from an earlier run is dropped first, so the same object can fill the grid again without
  // old sums, codes or stored conditions.
  m_origens.clear();
  m_avisos.clear();
  m_comDatas = false;
  m_comPrimeira = m_comUltima = false;
  m_selecao.clear();
  m_parametrosSelecao.clear();
  m_somas.clear();
  m_linhas = 0;
  m_codigos.clear();
  m_consultaDatas.reset();
  m_adiante.reset();
  m_dados->clear();
  m_dados->setRowCount(0);
  m_totais->clear();
  // False leaves the grid without columns and with painting untouched, so PFinaliza() is not
  // needed in that case.
  if (!FMontaGradeVariaveis(m_dados, m_totais, m_detalhe, m_conexao, QStringLiteral("FFILTROCL"), selecionados)) {
    m_dados->setColumnCount(0);
    return false;
  }
  for (int l = 0; l < m_detalhe->rowCount(); ++l) {
    TOrigem o;
    o.tabela = gcl_celula(m_detalhe, l, 0).trimmed().toUpper();
    o.campo = gcl_celula(m_detalhe, l, 1).trimmed().toUpper();
    o.coluna = gcl_celula(m_detalhe, l, 2).toInt();
    o.tamanho = gcl_celula(m_detalhe, l, 10).toInt();
    o.totaliza = gcl_celula(m_detalhe, l, 6) == u"S";
    // Table and column come from the configuration: only known tables and
    // their real columns reach a statement.
    if (!FColunaListavel(m_conexao, FTabelasGradeClientes(), o.tabela, o.campo)) {
      // The column stays in the grid with its kind left at Vazia. FValor() raises this text for
      // its cells, and the other columns go on normally.
      o.erro = QStringLiteral("A coluna \"%1\" indica %2.%3, que não existe ou não pode ser listada.")
                 .arg(gcl_celula(m_detalhe, l, 9), o.tabela, o.campo);
    } else if (o.tabela == u"CLIENTE") {
      // The two sale dates are worked out from the orders instead of being read from the customer,
      // and the flags decide whether that extra query runs at all.
      o.tipo = o.campo == u"DT_PRIMVENDA" ? TOrigem::DataPrimeira
               : o.campo == u"DT_ULTVENDA" ? TOrigem::DataUltima
                                           : TOrigem::Cliente;
      m_comPrimeira = m_comPrimeira || o.tipo == TOrigem::DataPrimeira;
      m_comUltima = m_comUltima || o.tipo == TOrigem::DataUltima;
      m_comDatas = m_comPrimeira || m_comUltima;
    } else if (o.tabela == u"CLIENTECONTATOS") {
      o.tipo = TOrigem::Contato;
    } else {
      for (const gcl_Busca& b : gcl_buscas)
        if (o.tabela == QLatin1String(b.tabela)) {
          o.tipo = TOrigem::Busca;
          o.chaveCliente = QString::fromLatin1(b.chaveCliente);
          o.chaveTabela = QString::fromLatin1(b.chaveTabela);
        }
    }
    m_origens << o;
  }
  // The grid is not repainted while it fills.
  m_atualizava = m_dados->updatesEnabled();
  m_dados->setUpdatesEnabled(false);
  m_dados->setRowCount(1);
  return true;
}

void TGradeClientes::PReservaLinhas(int linhas)
{
  // The grid grows here but does not shrink, and one row is kept spare. For 500 customers it gets
  // 501 rows, so the last one added does not trigger another enlargement.
  if (!m_origens.isEmpty() && linhas + 1 > m_dados->rowCount()) m_dados->setRowCount(linhas + 1);
}

void TGradeClientes::PCarregaDatasVenda()
{
  m_datasVenda.clear();
  m_codigos.clear();
  m_consultaDatas.reset();
  m_adiante.reset();
  // Without a sale date among the columns the orders are not read.
  if (!m_comDatas) return;
  m_consultaDatas = std::make_unique<TConsulta>(m_conexao);
  m_consultaDatas->setSQL(
    QStringLiteral("Select PedidoC.CodCliente, Min(PedidoC.DataPedido), Max(PedidoC.DataPedido) From PedidoC "
                   "Group By PedidoC.CodCliente"));
  // Read on a second attachment while the rows fill the grid; the date
  // cells are written when the grid is finished.
  m_adiante = std::make_unique<TLeiturasAntecipadas>(m_conexao);
  m_adiante->PAntecipa(*m_consultaDatas);
}

void TGradeClientes::PCompletaDatasVenda()
{
  // A second call finds no query and returns, so the dates are not added to the sums twice.
  if (!m_consultaDatas) return;
  // With no rows in the grid the result is not needed, and the query is released without being
  // read.
  if (m_codigos.isEmpty()) {
    m_consultaDatas.reset();
    m_adiante.reset();
    return;
  }
  TConsulta& q = *m_consultaDatas;
  q.Open();
  m_datasVenda.reserve(m_codigos.size());
  // Straight from the fetched rows.
  for (; !q.Eof(); q.Next()) m_datasVenda.insert(q.texto(0).trimmed(), {q.data(1), q.data(2)});
  m_consultaDatas.reset();
  m_adiante.reset();
  QSignalBlocker quieto(m_dados->model());
  for (int l = 0; l < int(m_codigos.size()); ++l) {
    // The place in m_codigos is the row number in the grid. A customer without orders gets empty
    // cells.
    const auto it = m_datasVenda.constFind(m_codigos[l]);
    for (const TOrigem& o : m_origens) {
      if (o.tipo != TOrigem::DataPrimeira && o.tipo != TOrigem::DataUltima) continue;
      const QString v =
        it == m_datasVenda.constEnd() ? QString() : gcl_data(o.tipo == TOrigem::DataPrimeira ? it->first : it->second);
      if (o.totaliza) m_somas[o.coluna] += FTextoParaValor(v);
      m_dados->setItem(l, o.coluna, new QTableWidgetItem(v));
    }
  }
  m_codigos.clear();
}

void TGradeClientes::PPreparaLeitura(const TConsulta& q)
{
  QHash<QString, int> indices;
  const QStringList nomes = q.nomesCampos();
  // Names are compared in capitals. A name that occurs twice in the query keeps its last position.
  for (int i = 0; i < nomes.size(); ++i) indices.insert(nomes[i].toUpper(), i);
  auto& consulta = const_cast<TConsulta&>(q); // only the column types are read
  m_posCodigo = indices.value(QStringLiteral("CODCLIENTE"), -1);
  for (TOrigem& o : m_origens) {
    QString nome;
    switch (o.tipo) {
    case TOrigem::Cliente: nome = o.campo; break;
    case TOrigem::Contato: nome = gcl_aliasContato(o.campo); break;
    case TOrigem::Busca: nome = o.chaveCliente; break;
    default: break;
    }
    // A position of -1 has different effects in FValor(): a customer column raises an error, while
    // a contact or look-up column is left blank.
    o.posicao = nome.isEmpty() ? -1 : indices.value(nome, -1);
    // The type is read once for the whole run, which saves asking for it at every cell.
    o.tipoCampo = o.posicao >= 0 ? consulta.Fields(o.posicao).DataType() : TTipoCampo::ftUnknown;
    o.posOperadora = o.tabela == u"OPERADORASCEL" ? indices.value(QStringLiteral("DOPERADORASCEL"), -1) : -1;
    // The cached look-ups belong to one run; clearing them lets a change in those tables show in
    // the next one.
    o.lidos.clear();
  }
}

namespace {

// A column of the current row as the grid shows it (gcl_texto), read by
// position: a forward-only query gives it without a QVariant.
QString gcl_textoPosicao(const TConsulta& q, int p, TTipoCampo tipo)
{
  switch (tipo) {
  case TTipoCampo::ftString:
  case TTipoCampo::ftMemo: return q.texto(p);
  case TTipoCampo::ftInteger:
  // Numbers and dates are tested for null, so a missing value shows blank and not as 0.
  case TTipoCampo::ftLargeint: return q.nulo(p) ? QString() : QString::number(q.inteiro64(p));
  case TTipoCampo::ftFloat: return q.nulo(p) ? QString() : QString::number(q.real(p), 'f', 2).replace('.', ',');
  case TTipoCampo::ftDateTime: return q.nulo(p) ? QString() : gcl_data(q.data(p));
  default: return gcl_texto(const_cast<TConsulta&>(q).Fields(p));
  }
}

} // namespace

QString TGradeClientes::FValor(const TConsulta& q, TOrigem& o)
{
  switch (o.tipo) {
  case TOrigem::Vazia:
    // A refused column raises its warning here; PAdicionaLinha() catches it and leaves the cell
    // blank.
    if (!o.erro.isEmpty()) throw EErro(o.erro);
    return {};
  case TOrigem::DataPrimeira:
  case TOrigem::DataUltima: return {}; // PCompletaDatasVenda()
  case TOrigem::Cliente: {
    if (o.posicao < 0) throw EErro(QStringLiteral("Campo %1 não encontrado na seleção.").arg(o.campo));
    QString t = gcl_textoPosicao(q, o.posicao, o.tipoCampo);
    if (o.campo == u"CGCCPF") {
      const QString d = t.trimmed();
      // A CPF has 11 digits and a CNPJ 14, so a length below 12 is formatted as a person and a
      // longer one as a company.
      return d.isEmpty() ? QString() : TRelListaFornecedores::FFormataCgcCpf(d, d.size() < 12 ? "F" : "J");
    }
    // Just text is cut, at eight times the column's width: a width of 30 keeps 240 characters.
    // Cutting a number or a date would change its meaning.
    if ((o.tipoCampo == TTipoCampo::ftString || o.tipoCampo == TTipoCampo::ftMemo) && o.tamanho >= 1)
      t.truncate(o.tamanho * 8);
    return t;
  }
  case TOrigem::Contato:
    return o.posicao < 0 ? QString() : gcl_textoPosicao(q, o.posicao, o.tipoCampo).trimmed();
  case TOrigem::Busca: {
    // Without an operator's name in the row the cell is blank, and no look-up is made for it.
    if (o.tabela == u"OPERADORASCEL" && (o.posOperadora < 0 || q.texto(o.posOperadora).trimmed().isEmpty())) return {};
    const QString chave = o.posicao >= 0 ? q.texto(o.posicao).trimmed() : QString();
    if (chave.isEmpty()) return {};
    // Customers share few keys, so the cache spares most statements: 1000 customers of 10 sellers
    // need 10 reads for the column.
    if (auto it = o.lidos.constFind(chave); it != o.lidos.constEnd()) return *it;
    TConsulta b(m_conexao);
    // Both names were checked against the database's columns.
    b.setSQL(QStringLiteral("Select First 1 %1 From %2 Where %3 = :PCHAVE").arg(o.campo, o.tabela, o.chaveTabela));
    // These two tables are searched with an integer key; the others take the key as text.
    if (o.tabela == u"CONTACT" || o.tabela == u"OPERADORASCEL")
      b.ParamByName(QStringLiteral("PCHAVE")).setAsInteger(chave.toInt());
    else
      b.ParamByName(QStringLiteral("PCHAVE")).setAsString(chave);
    b.Open();
    // A key with no row shows blank.
    const QString v = b.Eof() ? QString() : gcl_texto(b.Fields(0));
    // Blank results are kept too, so a key without a row is searched once and not again for later
    // customers.
    o.lidos.insert(chave, v);
    return v;
  }
  }
  return {};
}

void TGradeClientes::PAdicionaLinha(const TConsulta& q)
{
  // The positions and types need the open query, so they are prepared with the first row. The
  // statement is stored at the same moment, for FGravaDatasVenda().
  if (m_linhas == 0) {
    PPreparaLeitura(q);
    if (m_comDatas) PGuardaSelecao(q);
  }
  const int linha = m_linhas;
  if (m_origens.isEmpty()) return;
  // An entry goes in even when the code is missing, because the place in this list must stay equal
  // to the row number.
  if (m_comDatas) m_codigos << (m_posCodigo >= 0 ? q.texto(m_posCodigo).trimmed() : QString());
  // The cells go in without a change signal each: PFinaliza() tells the
  // grid once for all of them. Rows are added with the signals on.
  QSignalBlocker quieto(m_dados->model());
  for (TOrigem& o : m_origens) {
    if (o.tipo == TOrigem::DataPrimeira || o.tipo == TOrigem::DataUltima) continue;
    QString v;
    try {
      v = FValor(q, o);
    } catch (const EErro& e) {
      // Told for every row, the cell left blank.
      m_avisos << e.mensagem();
    }
    if (o.totaliza) m_somas[o.coluna] += FTextoParaValor(v);
    m_dados->setItem(linha, o.coluna, new QTableWidgetItem(v));
  }
  // Rows are added in blocks; PFinaliza() drops the spare ones.
  ++m_linhas;
  // Growing by at least 1024 rows or by half keeps enlargements rare: at 501 rows the grid goes to
  // 1525, at 4000 to 6000.
  if (m_linhas >= m_dados->rowCount()) {
    quieto.unblock();
    m_dados->setRowCount(m_linhas + qMax(1024, m_linhas / 2));
  }
}

// Works line by line, so it relies on the statement having its From, its joins, its Where and its
// order on lines of their own. The column list before "From Cliente" is dropped.
void TGradeClientes::PGuardaSelecao(const TConsulta& q)
{
  // The customers of the selection: its own statement with the customer
  // code as the only column and no order.
  auto& consulta = const_cast<TConsulta&>(q);
  m_selecao.clear();
  m_parametrosSelecao.clear();
  bool corpo = false;
  QStringList juncoes;
  for (const QString& l : consulta.SQL().linhas()) {
    const QString t = l.trimmed();
    if (!corpo && t.startsWith(QStringLiteral("From Cliente"), Qt::CaseInsensitive)) corpo = true;
    if (!corpo || t.startsWith(QStringLiteral("Order By"), Qt::CaseInsensitive)) continue;
    (t.startsWith(QStringLiteral("Left Join "), Qt::CaseInsensitive) ? juncoes : m_selecao) << l;
  }
  // Without a recognised From line nothing is stored, and FGravaDatasVenda() then writes nothing.
  if (m_selecao.isEmpty()) return;
  // A left join keeps every customer: only the joins the conditions read
  // stay.
  const QString condicoes = m_selecao.join(QLatin1Char('\n'));
  m_selecaoSoCliente = true;
  for (const QString& j : juncoes) {
    // The first ten characters are "Left Join ", and the table name runs to the next blank: "Left
    // Join Cidades On ..." gives "Cidades". The join is kept when "Cidades." occurs in the
    // conditions.
    const QString tabela = j.trimmed().mid(10).section(QLatin1Char(' '), 0, 0);
    if (condicoes.contains(tabela + QLatin1Char('.'), Qt::CaseInsensitive)) {
      m_selecao.insert(1, j);
      // One kept join is enough to clear the flag, since the conditions can then no longer be
      // tested on the customer's row alone.
      m_selecaoSoCliente = false;
    }
  }
  m_selecao.prepend(QStringLiteral("Select Cliente.CodCliente"));
  for (int i = 0; i < consulta.Params().Count(); ++i) {
    const TParametro& p = consulta.Params().Items(i);
    // Name, value and type are copied together, so the values can be bound again in another
    // statement with the same types.
    m_parametrosSelecao << TParametroGuardado{p.Name(), p.Value(), p.DataType()};
  }
}
void TGradeClientes::PFinaliza()
{
  // The spare rows go and a single one is left after the last customer.
  m_dados->setRowCount(m_linhas + 1);
  // This must come before the totals are written, because the date columns may still add to
  // m_somas.
  PCompletaDatasVenda();
  // The cells went in with the signals blocked, so one signal covers the whole filled area. An
  // empty grid has no valid corner to report.
  if (m_linhas > 0 && m_dados->columnCount() > 0) {
    QAbstractItemModel* modelo = m_dados->model();
    emit modelo->dataChanged(modelo->index(0, 0), modelo->index(m_linhas - 1, m_dados->columnCount() - 1));
  }
  for (auto it = m_somas.constBegin(); it != m_somas.constEnd(); ++it)
    gcl_poe(m_totais, 0, it.key(), FValorBrasil(*it));
  // Painting returns after the cells and totals are in place, so the grid appears filled at once.
  m_dados->setUpdatesEnabled(m_atualizava);
  PAjustaGradeVariaveis(m_dados, m_totais, m_detalhe);
}

// Gives empty text on success or when there is nothing to write, and the error message otherwise.
// It needs the statement stored with the first row, so it is called after the rows are loaded.
QString TGradeClientes::FGravaDatasVenda(const QString& clienteAVista)
{
  if (!m_comDatas || m_selecao.isEmpty()) return {};
  // Only the listed dates are written, and only where they differ.
  QStringList atribui, difere;
  if (m_comPrimeira) {
    atribui << QStringLiteral("Dt_PrimVenda = Coalesce(D.Primeira, Cliente.Dt_PrimVenda)");
    // Is Distinct From treats null as a value, so a customer without a date yet counts as
    // different and receives one. Rows that already agree are not written again.
    difere << QStringLiteral("(D.Primeira Is Not Null And Cliente.Dt_PrimVenda Is Distinct From D.Primeira)");
  }
  if (m_comUltima) {
    atribui << QStringLiteral("Dt_UltVenda = Coalesce(D.Ultima, Cliente.Dt_UltVenda)");
    difere << QStringLiteral("(D.Ultima Is Not Null And Cliente.Dt_UltVenda Is Distinct From D.Ultima)");
  }
  // Another's transaction on the main connection is left alone: the dates
  // then go through a connection of their own.
  std::unique_ptr<TConexaoBanco> propria;
  TConexaoBanco* cn = m_conexao;
  if (m_conexao->emTransacao()) {
    propria = std::make_unique<TConexaoBanco>(m_conexao->tipo(), QStringLiteral("DatasVendaClientes"));
    for (const QString& p : m_conexao->parametros()) {
      // The split is made at the first "=", so a value may contain that character itself.
      const int i = p.indexOf(QLatin1Char('='));
      propria->setParametro(p.left(i), p.mid(i + 1));
    }
    cn = propria.get();
  }
  try {
    TTransacao t(cn);
    TConsulta u(cn);
    // One statement over the grouped dates of the selection's customers.
    QStringList sql{QStringLiteral("Merge Into Cliente Using (Select PedidoC.CodCliente, Min(PedidoC.DataPedido) As Primeira,"
                                   " Max(PedidoC.DataPedido) As Ultima From PedidoC Group By PedidoC.CodCliente) D"),
                    QStringLiteral(" On (Cliente.CodCliente = D.CodCliente)"),
                    QStringLiteral(" When Matched And Cliente.CodCliente <> :PCLIENTEAVISTA And (") +
                      difere.join(QStringLiteral(" Or ")) + QStringLiteral(")")};
    int onde = 0;
    while (onde < m_selecao.size() && !m_selecao[onde].trimmed().startsWith(QStringLiteral("Where"), Qt::CaseInsensitive))
      ++onde;
    // With conditions on Cliente alone they are tested directly on the row being merged. With a
    // join kept, or without a Where, the stored selection becomes a subselect of codes instead.
    if (m_selecaoSoCliente && onde < m_selecao.size()) {
      // Conditions on the customer alone: they hold on the row merged.
      sql << QStringLiteral(" And (1 = 1") << m_selecao.mid(onde + 1) << QStringLiteral(")");
    } else {
      sql << QStringLiteral(" And Cliente.CodCliente In (") << m_selecao << QStringLiteral(")");
    }
    sql << QStringLiteral(" Then Update Set ") + atribui.join(QStringLiteral(", "));
    u.setSQL(sql.join(QLatin1Char('\n')));
    u.ParamByName(QStringLiteral("PCLIENTEAVISTA")).setAsString(clienteAVista.trimmed());
    // The copied conditions still carry their parameter names, so the stored values are bound by
    // name, with the setter that matches the type.
    for (const TParametroGuardado& g : m_parametrosSelecao) {
      TParametro& p = u.ParamByName(g.nome);
      switch (g.tipo) {
      case TTipoCampo::ftDateTime: p.setAsDateTime(g.valor.toDateTime()); break;
      case TTipoCampo::ftInteger: p.setAsInteger(g.valor.toInt()); break;
      case TTipoCampo::ftLargeint: p.setAsLargeInt(g.valor.toLongLong()); break;
      case TTipoCampo::ftFloat: p.setAsFloat(g.valor.toDouble()); break;
      case TTipoCampo::ftString: p.setAsString(g.valor.toString()); break;
      default: p.setValue(g.valor);
      }
    }
    u.ExecSQL();
    // Reached just when the statement succeeded; an error goes to the catch below without
    // confirming.
    t.confirmar();
  } catch (const EErro& e) {
    // The error becomes text instead of going on to the caller, so a failed update does not cost
    // the user the listing.
    return QStringLiteral("Ocorreu um erro durante a alteração do cliente:\n") + e.mensagem();
  }
  return {};
}
