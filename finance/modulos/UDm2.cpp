/*
 * Holds nine queries on one connection and finds rows by code in four of them. The constructor
 * opens five; the other four stay closed until they are needed. A pick in a tied list reaches
 * posiciona through the signal connected in PLigaLista; posiciona moves the table's cursor, and
 * copiaCodigo calls the handler that fills the code field. That cursor is shared by every user of
 * the table, so FExiste puts it back after searching.
 */
#include "finance/modulos/UDm2.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include <QLineEdit>

namespace {
std::unique_ptr<TConsulta> tabelaDm2(TConexaoBanco* c, const QString& sql)
{
  auto q = std::make_unique<TConsulta>(c);
  q->setSQL(sql);
  return q;
}
} // namespace

TDm2::TDm2(TConexaoBanco* conexao)
{
  TConexaoBanco* c = conexao ? conexao : TConexoesPrograma::get()->DbOrvalis();
  m_filiais = tabelaDm2(c, QStringLiteral("Select * From Filiais"));
  m_idenMoe = tabelaDm2(c, QStringLiteral("Select * From IdenMoe"));
  m_vlMoeda = tabelaDm2(c, QStringLiteral("Select * From VlMoeda"));
  m_tipoDoc = tabelaDm2(c, QStringLiteral("Select * From TipoDoc"));
  m_tipoFor = tabelaDm2(c, QStringLiteral("Select * From TipoFor"));
  m_forPgto = tabelaDm2(c, QStringLiteral("Select * From ForPgto"));
  m_bancos = tabelaDm2(c, QStringLiteral("Select * From Bancos"));
  m_agencia = tabelaDm2(c, QStringLiteral("Select * From Agencia"));
  m_fornece = tabelaDm2(c, QStringLiteral("Select * From Fornece\nWhere CodFornec = :PCodFornec"));
  for (TConsulta* q : {m_filiais.get(), m_idenMoe.get(), m_vlMoeda.get(), m_tipoDoc.get(), m_tipoFor.get()}) q->Open();
}

TDm2::~TDm2()
{
  // The connected lambda holds `this`, and a list may outlive the module; a pick after that would
  // call into a destroyed object.
  for (TListaLigada& l : m_listas) QObject::disconnect(l.ligacao);
  for (TConsulta* q : {m_filiais.get(), m_idenMoe.get(), m_vlMoeda.get(), m_tipoDoc.get(), m_tipoFor.get()}) q->Close();
}

bool TDm2::FLocalizaFornecedor(const QString& codigo)
{
  m_fornece->Close();
  m_fornece->ParamByName(QStringLiteral("PCodFornec")).setAsString(codigo);
  m_fornece->Open();
  return !m_fornece->IsEmpty();
}

// Tells tables apart by address, so a query of another TDm2 gets null even with the same SQL. Null
// is how the other methods recognise a table that cannot serve as a list.
const char* TDm2::colunaCodigo(const TConsulta& tabela) const
{
  if (&tabela == m_filiais.get()) return "CODEMPRESA";
  if (&tabela == m_idenMoe.get()) return "CODMOEDA";
  if (&tabela == m_tipoDoc.get()) return "TIPODOCTO";
  if (&tabela == m_tipoFor.get()) return "CODTIPO";
  return nullptr;
}

void TDm2::PLigaLista(TConsulta& tabela, TComboLookup* lista, QLineEdit* codigo)
{
  if (!colunaCodigo(tabela))
    throw EErro(QStringLiteral("Só as filiais, as moedas e os tipos de documento e de fornecedor servem de lista."));
  TListaLigada l{&tabela, lista, codigo, {}};
  TConsulta* t = &tabela;
  // The list is also the connection's context object, so Qt drops the connection when the list is
  // destroyed and the lambda's raw `lista` is not used after that.
  l.ligacao = QObject::connect(lista, qOverload<int>(&QComboBox::currentIndexChanged), lista,
                               [this, t, lista] { posiciona(*t, lista->KeyValue(), true); });
  m_listas.push_back(std::move(l));
}

bool TDm2::FExiste(TConsulta& tabela, const QString& codigo) const
{
  const char* coluna = colunaCodigo(tabela);
  if (!coluna) throw EErro(QStringLiteral("Só as filiais, as moedas e os tipos de documento e de fornecedor são procurados."));
  if (!tabela.Active() || tabela.IsEmpty()) return false;
  const QString procurado = codigo.trimmed();
  const QString nome = QString::fromLatin1(coluna);
  const int antes = tabela.RecNo();
  bool achou = false;
  for (tabela.First(); !tabela.Eof() && !achou; tabela.Next())
    achou = tabela.FieldByName(nome).AsString().trimmed() == procurado;
  // The search has moved the cursor, even past a match, so it is walked again from the top: for
  // row 3 it steps from First until RecNo reaches 3.
  for (tabela.First(); !tabela.Eof() && tabela.RecNo() < antes;) tabela.Next();
  return achou;
}

void TDm2::PLocaliza(TConsulta& tabela, const QVariant& codigo) { posiciona(tabela, codigo, false); }

void TDm2::posiciona(TConsulta& tabela, const QVariant& codigo, bool escolha)
{
  const char* coluna = colunaCodigo(tabela);
  if (!coluna || codigo.isNull() || !tabela.Active() || tabela.IsEmpty()) return;
  const QString procurado = codigo.toString().trimmed();
  const QString nome = QString::fromLatin1(coluna);
  // Codes compare as trimmed text: " 7" finds "7", but "07" does not.
  if (tabela.FieldByName(nome).AsString().trimmed() == procurado) {
    // A pick of the row the table is already on is still a pick.
    if (escolha) copiaCodigo(tabela);
    return;
  }
  const int antes = tabela.RecNo();
  for (tabela.First(); !tabela.Eof(); tabela.Next())
    if (tabela.FieldByName(nome).AsString().trimmed() == procurado) {
      // Runs before the loop's Next, while the cursor still stands on the found row that the
      // handler reads.
      copiaCodigo(tabela);
      return;
    }
  // Not there: back to the row it was on.
  for (tabela.First(); !tabela.Eof() && tabela.RecNo() < antes;) tabela.Next();
}

void TDm2::copiaCodigo(TConsulta& tabela)
{
  if (&tabela == m_idenMoe.get()) DsIdenMoeDataChange();
  else if (&tabela == m_tipoDoc.get()) DsTipoDocDataChange();
  else if (&tabela == m_filiais.get()) DsFiliaisDataChange();
  else if (&tabela == m_tipoFor.get()) DsTipoForDataChange();
}

namespace {
void dm2Copia(TConsulta& tabela, const char* coluna, TComboLookup* lista, QLineEdit* codigo)
{
  if (!lista || !codigo || !lista->hasFocus() || lista->KeyValue().isNull()) return;
  // Both at once means an empty table, with no current row to take a code from.
  if (tabela.Eof() && tabela.Bof()) return;
  codigo->setText(tabela.FieldByName(QString::fromLatin1(coluna)).AsString().trimmed());
}
} // namespace

void TDm2::copiaParaListas(TConsulta& tabela, const char* coluna)
{
  for (TListaLigada& l : m_listas)
    if (l.tabela == &tabela) dm2Copia(tabela, coluna, l.lista, l.codigo);
}

void TDm2::DsIdenMoeDataChange() { copiaParaListas(*m_idenMoe, "CODMOEDA"); }
void TDm2::DsTipoDocDataChange() { copiaParaListas(*m_tipoDoc, "TIPODOCTO"); }
void TDm2::DsFiliaisDataChange() { copiaParaListas(*m_filiais, "CODEMPRESA"); }
void TDm2::DsTipoForDataChange() { copiaParaListas(*m_tipoFor, "CODTIPO"); }
