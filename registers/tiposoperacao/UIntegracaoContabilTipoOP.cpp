/*
 * Keeps the accounting rules of an operation type: the debit and credit accounts, the history and
 * the formulas. The DAO reads and writes headers (INTCONTABILC) and rules (INTCONTABILI) and
 * searches accounts, while the tab class holds the rules in an in-memory grid and edits one at a
 * time through the window's fields. PMostraLancs fills the grid, the buttons change only the grid,
 * and PGravaLancs stores it for every branch. An account cell with * means that the next column
 * holds the code itself instead of a description. m_conta carries the last account found between
 * methods, and m_movendo keeps selection changes made by code from refilling the fields.
 */
#include "registers/tiposoperacao/UIntegracaoContabilTipoOP.h"
#include "registers/historicosctb/UCadHistCtb.h"
#include "registers/master/UTabelaCadastro.h"
#include "registers/tiposoperacao/UCadTipoOP.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// FValidaConta joins this text or the next with kIcAnalitica, whose leading carriage return
// separates the two sentences in the warning.
const QString kIcContaDebInvalida = QStringLiteral("Conta de débito inválida!");
const QString kIcContaCredInvalida = QStringLiteral("Conta de crédito inválida!");
const QString kIcAnalitica = QStringLiteral("\rEsta conta deve ser analítica!");
const QString kIcNaturezaDeb =
  QStringLiteral("Esta Conta não pode ser utilizada como conta de débito, pois sua natureza é de crédito!");
const QString kIcNaturezaCred =
  QStringLiteral("Esta conta não pode ser utilizada como conta de crédito, pois sua natureza é de débito!");
const QString kIcDebNaoCadastrada = QStringLiteral("Conta de débito não cadastrada nessa empresa!");
const QString kIcCredNaoCadastrada = QStringLiteral("Conta de crédito não cadastrada nessa empresa!");
const QString kIcHistNaoCadastrado = QStringLiteral("Histórico não cadastrado!");
const QString kIcHistInvalido = QStringLiteral(" não é um código histórico válido!");
const QString kIcFilialInvalida = QStringLiteral("Código de filial ou empresa inválido!");
const QString kIcContasObrigatorias = QStringLiteral("As contas de débito e crédito devem ser informadas!");
const QString kIcParRepetido = QStringLiteral("Esse par débito-crédito já foi cadastrado!");

// The grid's columns: field of the dataset and title of the header row
// (a blank title: the column has none).
struct TIcColuna {
  const char* campo;
  const char* titulo;
  int largura;
};
// The position in this table is the column number that Cells and setCelula take: 0 company, 1 and
// 2 debit, 3 and 4 credit, 5 and 6 history, 7 formula, 8 to 11 wildcards, 12 integration type.
// Moving a column means changing those numbers throughout the class, and the size 13 is repeated
// in the range test of Cells.
const TIcColuna kIcColunas[13] = {
  {"CODEMPRESA", "CodEmpresa", 70},  {"DEBITO", " ", 60},        {"DESCDEBITO", "Conta Débito", 180},
  {"CREDITO", " ", 60},              {"DESCCREDITO", "Conta Crédito", 180}, {"CODIGOHIS", " ", 50},
  {"HISTORICO", "Histórico", 180},   {"FORMULA", "Fórmula", 180}, {"CURINGA1", "Curinga 1", 90},
  {"CURINGA2", "Curinga 2", 90},     {"CURINGA3", "Curinga 3", 90}, {"CURINGA4", "Curinga 4", 90},
  {"TIPOINTEGR", "Tipo Integr.", 90}};

QString icTexto(const TConsulta& q, const char* campo)
{
  return q.FieldByName(QString::fromLatin1(campo)).AsString();
}

// A whole number, or -1 for any other text.
int icInteiro(const QString& texto) { return FEhInteiro(texto) ? texto.toInt() : -1; }

// Fills a lookup with the rows of a query (text and key columns); a lookup
// whose table is missing stays empty.
void icEncheLookup(TComboLookup* l, TConexaoBanco* conexao, const QString& sql, const char* texto, const char* chave)
{
  // The error ends here without a message, so the window can still be built; the rows read before
  // it stay in the list.
  l->clear();
  try {
    TConsulta q(conexao);
    q.setSQL(sql);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) l->adicionaItem(icTexto(q, texto), icTexto(q, chave));
  } catch (const EErro&) {
  }
}

} // namespace

// ------------------------------------------------------------------ records

QString FAplicaMascaraConta(const QString& codigo, const QString& mascara)
{
  const QString digitos = FDigitosConta(codigo);
  QString r;
  r.reserve(mascara.size());
  qsizetype proximo = 0;
  for (QChar c : mascara) {
    if (c == QLatin1Char('.')) r += c;
    else if (proximo < digitos.size()) r += digitos.at(proximo++);
    else r += QLatin1Char('#');
  }
  return r;
}

// cab is filled only when a row exists; on false it keeps what the caller had in it.
// GravarCabecalho uses the answer to choose between updating and inserting.
bool TIntContabilDao::BuscarCabecalho(const QString& codEmpresa, const QString& codOper, const QString& form,
                                      TIntContabilC& cab)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR FROM INTCONTABILC "
                          "WHERE CODEMPRESA = :CODEMPRESA AND CODOPER = :CODOPER AND FORM = :FORM"));
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("CODOPER")).setAsString(codOper);
  q.ParamByName(QStringLiteral("FORM")).setAsString(form);
  q.Open();
  if (q.IsEmpty()) return false;
  cab.CODEMPRESA = icTexto(q, "CODEMPRESA");
  cab.CODOPER = icTexto(q, "CODOPER");
  cab.FORM = icTexto(q, "FORM");
  cab.TPCONTABPOSTERIOR = q.FieldByName(QStringLiteral("TPCONTABPOSTERIOR")).AsInteger();
  return true;
}

// An empty list is a normal answer, for a type without rules. The order by debit and credit is the
// order in which PMostraLancs puts them in the grid, whatever order they were typed in.
QList<TIntContabilI> TIntContabilDao::ListarRegras(const QString& codEmpresa, const QString& codOper,
                                                   const QString& form)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT * FROM INTCONTABILI WHERE CODEMPRESA = :CODEMPRESA AND CODOPER = :CODOPER "
                          "AND FORM = :FORM ORDER BY DEBITO, CREDITO"));
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("CODOPER")).setAsString(codOper);
  q.ParamByName(QStringLiteral("FORM")).setAsString(form);
  q.Open();
  QList<TIntContabilI> lista;
  for (q.First(); !q.Eof(); q.Next()) {
    TIntContabilI r;
    r.CODEMPRESA = icTexto(q, "CODEMPRESA");
    r.CODOPER = icTexto(q, "CODOPER");
    r.FORM = icTexto(q, "FORM");
    r.DEBITO = icTexto(q, "DEBITO");
    r.CREDITO = icTexto(q, "CREDITO");
    const TCampo& tipo = q.FieldByName(QStringLiteral("TIPOINTEGRACAO"));
    // Null becomes -1, so that no type stays distinct from type 0. InserirRegra turns a negative
    // number back into null.
    r.TIPOINTEGRACAO = tipo.IsNull() ? -1 : tipo.AsInteger();
    r.CODIGOHIS = icTexto(q, "CODIGOHIS");
    r.FORMULA = icTexto(q, "FORMULA");
    r.FORMULAHISTPD1 = icTexto(q, "FORMULAHISTPD1");
    r.FORMULAHISTPD2 = icTexto(q, "FORMULAHISTPD2");
    r.FORMULAHISTPD3 = icTexto(q, "FORMULAHISTPD3");
    r.FORMULAHISTPD4 = icTexto(q, "FORMULAHISTPD4");
    r.CODEMPRESAINTCTB = icTexto(q, "CODEMPRESAINTCTB");
    lista.append(r);
  }
  return lista;
}

// Asks first and then updates or inserts. Both texts use the same four parameters, so the binding
// below serves either one; on an existing row only TPCONTABPOSTERIOR changes.
void TIntContabilDao::GravarCabecalho(const TIntContabilC& cab)
{
  TIntContabilC existente;
  const bool existe = BuscarCabecalho(cab.CODEMPRESA, cab.CODOPER, cab.FORM, existente);
  TConsulta q(m_conexao);
  q.setSQL(existe ? QStringLiteral("UPDATE INTCONTABILC SET TPCONTABPOSTERIOR = :TPCONTABPOSTERIOR "
                                   "WHERE CODEMPRESA = :CODEMPRESA AND CODOPER = :CODOPER AND FORM = :FORM")
                  : QStringLiteral("INSERT INTO INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) "
                                   "VALUES (:CODEMPRESA, :CODOPER, :FORM, :TPCONTABPOSTERIOR)"));
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(cab.CODEMPRESA);
  q.ParamByName(QStringLiteral("CODOPER")).setAsString(cab.CODOPER);
  q.ParamByName(QStringLiteral("FORM")).setAsString(cab.FORM);
  q.ParamByName(QStringLiteral("TPCONTABPOSTERIOR")).setAsInteger(cab.TPCONTABPOSTERIOR);
  q.ExecSQL();
}

// Removes the rules of one branch, type and form and leaves the header row. PGravaLancs calls it
// before inserting, so the grid replaces the stored rules instead of being added to them.
void TIntContabilDao::ExcluirRegras(const QString& codEmpresa, const QString& codOper, const QString& form)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral(
    "DELETE FROM INTCONTABILI WHERE CODEMPRESA = :CODEMPRESA AND CODOPER = :CODOPER AND FORM = :FORM"));
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("CODOPER")).setAsString(codOper);
  q.ParamByName(QStringLiteral("FORM")).setAsString(form);
  q.ExecSQL();
}

// A plain insert that does not look for an equal rule, so whoever replaces a set of rules must
// call ExcluirRegras first.
void TIntContabilDao::InserirRegra(const TIntContabilI& r)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral(
    "INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, DEBITO, CREDITO, TIPOINTEGRACAO, CODIGOHIS, FORMULA, "
    "FORMULAHISTPD1, FORMULAHISTPD2, FORMULAHISTPD3, FORMULAHISTPD4, CODEMPRESAINTCTB) VALUES (:CODEMPRESA, "
    ":CODOPER, :FORM, :DEBITO, :CREDITO, :TIPOINTEGRACAO, :CODIGOHIS, :FORMULA, :FORMULAHISTPD1, :FORMULAHISTPD2, "
    ":FORMULAHISTPD3, :FORMULAHISTPD4, :CODEMPRESAINTCTB)"));
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(r.CODEMPRESA);
  q.ParamByName(QStringLiteral("CODOPER")).setAsString(r.CODOPER);
  q.ParamByName(QStringLiteral("FORM")).setAsString(r.FORM);
  q.ParamByName(QStringLiteral("DEBITO")).setAsString(r.DEBITO);
  q.ParamByName(QStringLiteral("CREDITO")).setAsString(r.CREDITO);
  TParametro& tipo = q.ParamByName(QStringLiteral("TIPOINTEGRACAO"));
  // No type and, below, a blank history are written as null, so a missing choice does not look
  // like a code.
  if (r.TIPOINTEGRACAO >= 0) tipo.setAsInteger(r.TIPOINTEGRACAO);
  else tipo.Clear();
  TParametro& historico = q.ParamByName(QStringLiteral("CODIGOHIS"));
  if (r.CODIGOHIS.trimmed().isEmpty()) historico.Clear();
  else historico.setAsString(r.CODIGOHIS);
  q.ParamByName(QStringLiteral("FORMULA")).setAsString(r.FORMULA);
  q.ParamByName(QStringLiteral("FORMULAHISTPD1")).setAsString(r.FORMULAHISTPD1);
  q.ParamByName(QStringLiteral("FORMULAHISTPD2")).setAsString(r.FORMULAHISTPD2);
  q.ParamByName(QStringLiteral("FORMULAHISTPD3")).setAsString(r.FORMULAHISTPD3);
  q.ParamByName(QStringLiteral("FORMULAHISTPD4")).setAsString(r.FORMULAHISTPD4);
  q.ParamByName(QStringLiteral("CODEMPRESAINTCTB")).setAsString(r.CODEMPRESAINTCTB);
  q.ExecSQL();
}

// Takes out what is stored for the type in all branches and forms. The rules go before their
// headers, the order that detail rows need wherever the tables are linked.
void TIntContabilDao::ExcluirPorOperacao(const QString& codOper)
{
  for (const QString& tabela : {QStringLiteral("INTCONTABILI"), QStringLiteral("INTCONTABILC")}) {
    TConsulta q(m_conexao);
    // A table name cannot be a bound parameter, so it is put into the text; it comes from the two
    // fixed names of the loop, while the code itself is bound.
    q.setSQL(QStringLiteral("DELETE FROM %1 WHERE CODOPER = :CODOPER").arg(tabela));
    q.ParamByName(QStringLiteral("CODOPER")).setAsString(codOper);
    q.ExecSQL();
  }
}

// PGravaLancs walks this list and stores a copy of the rules for each branch in it.
QStringList TIntContabilDao::Filiais()
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT CODEMPRESA FROM FILIAIS ORDER BY CODEMPRESA"));
  q.Open();
  QStringList r;
  for (q.First(); !q.Eof(); q.Next()) r << icTexto(q, "CODEMPRESA");
  return r;
}

// The column is looked for before it is read, because the query would fail in a database without
// it. Such a database counts as not keeping accounts per branch, and so do an empty table and any
// value other than S.
bool TIntContabilDao::FContasPorFilial()
{
  if (!TFuncoesBD::FExisteCampo(m_conexao, QStringLiteral("PARACTB"), QStringLiteral("CONTASPORFILIAL"))) return false;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT CONTASPORFILIAL FROM PARACTB"));
  q.Open();
  return !q.IsEmpty() && icTexto(q, "CONTASPORFILIAL").trimmed() == u"S";
}

// The result is meant for LIKE and not for an equality. With accounts per branch it is the branch
// itself, such as 01; otherwise % lets the accounts of any branch match.
QString TIntContabilDao::FParametroFilial(const QString& filial)
{
  return FContasPorFilial() ? filial : QStringLiteral("%");
}

// False means that the branch has no row. A branch whose mask is blank still gives true, with
// mascara empty.
bool TIntContabilDao::FMascaraFilial(const QString& filial, QString& mascara)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT MASCARACTB FROM FILIAIS WHERE CODEMPRESA = :CODEMPRESA"));
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(filial);
  q.Open();
  if (q.IsEmpty()) return false;
  mascara = icTexto(q, "MASCARACTB").trimmed();
  return true;
}

// One query covers both numberings, the reduced number and the full code already laid out by the
// mask. For a text that is not a number the caller passes -1 as reduzida and leaves the match to
// CONTAANAL. conta is not changed when nothing is found. The two flags are trimmed because
// FValidaConta compares them with single letters.
bool TIntContabilDao::FBuscaContaCt(int reduzida, const QString& analitica, const QString& parametroFilial,
                                    TContaCtIntegracao& conta)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT, NATLANCAMENTOS FROM CONTACT "
                          "WHERE (CONTAREDU = :CONTAREDU OR CONTAANAL = :CONTAANAL) AND CODEMPRESA LIKE :CODEMPRESA"));
  q.ParamByName(QStringLiteral("CONTAREDU")).setAsInteger(reduzida);
  q.ParamByName(QStringLiteral("CONTAANAL")).setAsString(analitica);
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(parametroFilial);
  q.Open();
  if (q.IsEmpty()) return false;
  conta.CONTAREDU = q.FieldByName(QStringLiteral("CONTAREDU")).AsInteger();
  conta.CONTAANAL = icTexto(q, "CONTAANAL");
  conta.CODEMPRESA = icTexto(q, "CODEMPRESA");
  conta.DESCRICAO = icTexto(q, "DESCRICAO");
  conta.ANALSINT = icTexto(q, "ANALSINT").trimmed();
  conta.NATLANCAMENTOS = icTexto(q, "NATLANCAMENTOS").trimmed();
  return true;
}

// Searches the whole range that the LIKE parameter covers, which can be all branches.
// FExisteIntContaCtI asks about one exact branch instead.
bool TIntContabilDao::FBuscaIntContaCtI(const QString& codigo, const QString& parametroFilial)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral(
    "SELECT CODCONTA FROM INTCONTACTI WHERE CODCONTA = :CODCONTA AND CODEMPRESA LIKE :CODEMPRESA"));
  q.ParamByName(QStringLiteral("CODCONTA")).setAsString(codigo);
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(parametroFilial);
  q.Open();
  return !q.IsEmpty();
}

// Equality instead of LIKE, because it asks about the very pair that InserirIntContaCtI would
// write.
bool TIntContabilDao::FExisteIntContaCtI(const QString& codigo, const QString& codEmpresa)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT CODCONTA FROM INTCONTACTI WHERE CODCONTA = :CODCONTA AND CODEMPRESA = :CODEMPRESA"));
  q.ParamByName(QStringLiteral("CODCONTA")).setAsString(codigo);
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
  q.Open();
  return !q.IsEmpty();
}

// The code stored is the reduced number as text, whichever way the user identified the account, so
// the test made before inserting has to use the same form.
void TIntContabilDao::InserirIntContaCtI(const TContaCtIntegracao& conta)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) "
                          "VALUES (:CODCONTA, :CODEMPRESA, 'CR', :CONTAREDU)"));
  q.ParamByName(QStringLiteral("CODCONTA")).setAsString(QString::number(conta.CONTAREDU));
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(conta.CODEMPRESA);
  q.ParamByName(QStringLiteral("CONTAREDU")).setAsInteger(conta.CONTAREDU);
  q.ExecSQL();
}

bool TIntContabilDao::FExisteFilial(const QString& filial)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT CODEMPRESA FROM FILIAIS WHERE CODEMPRESA = :CODEMPRESA"));
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(filial);
  q.Open();
  return !q.IsEmpty();
}

// descricao is left alone when the history does not exist. PMostraLancs ignores the result and
// relies on this: its text starts empty and the cell stays blank.
bool TIntContabilDao::FBuscaHistorico(const QString& codigo, QString& descricao)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT DESCRICAO FROM HISTCTB WHERE CODIGOHIS = :CODIGOHIS"));
  q.ParamByName(QStringLiteral("CODIGOHIS")).setAsString(codigo);
  q.Open();
  if (q.IsEmpty()) return false;
  descricao = icTexto(q, "DESCRICAO");
  return true;
}

// ------------------------------------------------------------------ the tab

TIntegracaoContabilTipoOP::TIntegracaoContabilTipoOP(TCadTipoOP& janela)
  : QObject(&janela), m_janela(janela), m_grade(new TDadosMemoria(this))
{
  // The order counts: the dataset gets its fields before the grid is bound to it, the fields are
  // tied to their lookups before these are loaded, and the blank row comes last.
  TCadTipoOP& j = janela;
  for (const TIcColuna& c : kIcColunas) m_grade->adicionaCampo(QString::fromLatin1(c.campo));
  // Bound before the selection model is used below. Qt gives a view a new selection model with
  // each new model, and a connection to the former one would no longer hear the user's moves.
  j.GridIntCon->setDados(m_grade);
  j.GridIntCon->limpaColunas();
  for (const TIcColuna& c : kIcColunas)
    j.GridIntCon->adicionaColuna(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
  j.GridIntCon->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A row picked by the user comes to the edit fields.
  connect(j.GridIntCon->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& atual) {
            // Model rows count from 0 and the lines of this class from 1, hence the + 1. m_movendo
            // is raised while code moves the selection, so the fields are not refilled then.
            if (!m_movendo && atual.isValid()) PMostraDadosGridIntCon(atual.row() + 1);
          });

  // The sizes of the fields and the captions of the tab.
  j.CodEmpresa->setMaxLength(2);
  // The limits apply to setText as well as to typing, so they have to be at least as wide as the
  // values that PMostraDadosGridIntCon puts back in the fields.
  j.ContaDeb->setMaxLength(20);
  j.ContaCred->setMaxLength(20);
  j.CodigoHis->setMaxLength(5);
  j.Formula->setMaxLength(100);
  for (QLineEdit* e : {j.FormulaHistPd1, j.FormulaHistPd2, j.FormulaHistPd3, j.FormulaHistPd4}) e->setMaxLength(30);
  for (QLabel* l : j.TabLanc->findChildren<QLabel*>())
    if (l->text() == u"Histórico") l->setText(QStringLiteral("Cód. Histórico"));
  if (QRadioButton* b = j.TpContabPosterior->botao(1))
    b->setText(QStringLiteral("&Gera registro para contabilização futura"));

  // Typing moves the lookups; a choice in a lookup comes back to its field.
  connect(j.CodEmpresa, &QLineEdit::textChanged, this, [this](const QString& t) {
    // An empty text gives a null key, which leaves the lookup without a choice instead of
    // searching for a blank code.
    const QString cod = t.trimmed();
    m_janela.MostraEmpresa->setKeyValue(cod.isEmpty() ? QVariant() : QVariant(cod));
  });
  // Ties an account field to its lookup both ways without a loop: activated is emitted for a
  // choice by the user, so a key set from the typing side does not come back to the field.
  const auto ligaConta = [this](QLineEdit* campo, TComboLookup* lookup) {
    connect(campo, &QLineEdit::textChanged, this, [lookup](const QString& t) {
      // The number is made plain before the search, so 0015 looks for the key 15. A text that is
      // not a number takes the choice away, which later makes the grid store the account with *.
      const int reduzida = icInteiro(t.trimmed());
      lookup->setKeyValue(reduzida < 0 ? QVariant() : QVariant(QString::number(reduzida)));
    });
    connect(lookup, &QComboBox::activated, this, [campo, lookup] {
      const QVariant chave = lookup->KeyValue();
      if (!chave.isNull()) campo->setText(chave.toString());
    });
  };
  ligaConta(j.ContaDeb, j.MostraDebito);
  ligaConta(j.ContaCred, j.MostraCredito);
  connect(j.CodigoHis, &QLineEdit::textChanged, this, [this](const QString& t) {
    const QString cod = t.trimmed();
    // The keys of this lookup are five characters wide, so the typed code is brought to that width
    // for the search only. The field itself keeps what was typed until CodigoHisExit2 rewrites it.
    m_janela.MostraHistorico->setKeyValue(FEhInteiro(cod) ? QVariant(FZeroEsquerda(cod, 5)) : QVariant());
  });
  connect(j.MostraHistorico, &QComboBox::activated, this, [this] {
    const QVariant chave = m_janela.MostraHistorico->KeyValue();
    if (!chave.isNull()) m_janela.CodigoHis->setText(chave.toString());
  });
  connect(j.MostraEmpresa, &QComboBox::activated, this, [this] {
    const QVariant chave = m_janela.MostraEmpresa->KeyValue();
    if (!chave.isNull()) m_janela.CodEmpresa->setText(chave.toString());
  });

  connect(j.BtIncLanc, &QPushButton::clicked, this, [this] { BtIncluiIntConClick(); });
  connect(j.BtAltLanc, &QPushButton::clicked, this, [this] { BtAlteraIntConClick(); });
  connect(j.BtExcLanc, &QPushButton::clicked, this, [this] { BtExcluiIntConClick(); });
  connect(j.BtIncHistCtb, &QPushButton::clicked, this, [this] { BtHistoricoContabilClick(); });
  // A field (or its lookup) left with Enter runs its check.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* depois) {
    focoDeixado(antes, depois);
  });

  // First loading of the lists. Later the histories are read again when CodigoHisExit2 finds one
  // that the list lacks, and the accounts whenever CodEmpresaExit2 accepts the company.
  PAbreFiliais();
  PAbreHistoricos();
  PAbreContas();
  j.TipoIntegracao->setCurrentIndex(0);
  PLimpaGridIntCon();
}

TConexaoBanco* TIntegracaoContabilTipoOP::conexao() const { return m_janela.tabela()->conexao(); }

QString TIntegracaoContabilTipoOP::filialDasContas() const
{
  // The company typed for the rule decides where its accounts are searched; with the field empty
  // the logged branch does.
  const QString empresa = m_janela.CodEmpresa->text().trimmed();
  return empresa.isEmpty() ? TServicosJanelas::FFilialLogada() : empresa;
}

// Hears the focus changes of the whole application, and acts only when Enter moved the focus
// inside this window during an operation. isAncestorOf is false for a widget of another window, so
// a message box opening over the tab does not count as a move.
void TIntegracaoContabilTipoOP::focoDeixado(QWidget* antes, QWidget* depois)
{
  // Only a move inside the window: closing it moves the focus too.
  if (!depois || !m_janela.isVisible() || !m_janela.isAncestorOf(depois)) return;
  if (!m_janela.FUltimaTeclaEnter() || !m_janela.EmOperacao()) return;
  TCadTipoOP& j = m_janela;
  // The checks read the database. Their errors are shown here because an exception must not escape
  // from a slot called by Qt.
  try {
    if (antes && antes != depois) {
      // The result of the checks is not needed, since a failed one has already told the user. The
      // lookup counts as part of its field, so leaving either of them runs the same check.
      if (antes == j.ContaDeb || antes == j.MostraDebito) ContaDebExit2();
      else if (antes == j.ContaCred || antes == j.MostraCredito) ContaCredExit2();
      else if (antes == j.CodigoHis || antes == j.MostraHistorico) CodigoHisExit2();
      else if (antes == j.CodEmpresa || antes == j.MostraEmpresa) CodEmpresaExit2();
    }
    // Entering an account's lookup with Enter while its code is empty drops its list down.
    if (QApplication::focusWidget() == depois) {
      // Reached only if the focus is still where it went. A check that failed above may have sent
      // it back to its own field, and the list must not open then.
      if (depois == j.MostraDebito && j.ContaDeb->text().trimmed().isEmpty()) j.MostraDebito->showPopup();
      else if (depois == j.MostraCredito && j.ContaCred->text().trimmed().isEmpty()) j.MostraCredito->showPopup();
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

// ---- lookups

void TIntegracaoContabilTipoOP::PAbreFiliais()
{
  TComboLookup* l = m_janela.MostraEmpresa;
  icEncheLookup(l, conexao(), QStringLiteral("SELECT CODEMPRESA, NOMEEMPRESA FROM FILIAIS ORDER BY CODEMPRESA"),
                "NOMEEMPRESA", "CODEMPRESA");
  // Loading the list again takes its choice away, so the choice is set once more from the field,
  // which is where the code is kept.
  const QString cod = m_janela.CodEmpresa->text().trimmed();
  l->setKeyValue(cod.isEmpty() ? QVariant() : QVariant(cod));
}

void TIntegracaoContabilTipoOP::PAbreHistoricos()
{
  TComboLookup* l = m_janela.MostraHistorico;
  icEncheLookup(l, conexao(), QStringLiteral("SELECT CODIGOHIS, DESCRICAO FROM HISTCTB ORDER BY DESCRICAO"),
                "DESCRICAO", "CODIGOHIS");
  const QString cod = m_janela.CodigoHis->text().trimmed();
  l->setKeyValue(FEhInteiro(cod) ? QVariant(FZeroEsquerda(cod, 5)) : QVariant());
}

// Loads both account lists for the company in use. With relanca true, as from CodEmpresaExit2, an
// error goes to the caller; with false it is absorbed and the lists keep what could be read.
void TIntegracaoContabilTipoOP::PAbreContas(bool relanca)
{
  // Stands until the branch parameter has been read, so an absorbed error there leaves the search
  // open to all branches.
  QString parametro = QStringLiteral("%");
  try {
    parametro = TIntContabilDao(conexao()).FParametroFilial(filialDasContas());
  } catch (const EErro&) {
    if (relanca) throw;
  }
  const auto abre = [&](TComboLookup* l, QLineEdit* campo, const QString& naturezas) {
    l->clear();
    try {
      TConsulta q(conexao());
      q.setSQL(QStringLiteral("SELECT CONTAREDU, DESCRICAO, CONTAANAL FROM CONTACT WHERE CODEMPRESA LIKE :CODEMPRESA "
                              "AND ANALSINT = 'A' AND NATLANCAMENTOS IN (%1) ORDER BY DESCRICAO")
                 .arg(naturezas));
      q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(parametro);
      q.Open();
      for (q.First(); !q.Eof(); q.Next())
        l->adicionaItem(icTexto(q, "DESCRICAO"), QString::number(q.FieldByName(QStringLiteral("CONTAREDU")).AsInteger()));
    } catch (const EErro&) {
      if (relanca) throw;
    }
    // The field still holds the number and picks the account again in the new list; a text that is
    // not a number leaves none chosen.
    const int reduzida = icInteiro(campo->text().trimmed());
    l->setKeyValue(reduzida < 0 ? QVariant() : QVariant(QString::number(reduzida)));
  };
  abre(m_janela.MostraDebito, m_janela.ContaDeb, QStringLiteral("'D', 'I'"));
  abre(m_janela.MostraCredito, m_janela.ContaCred, QStringLiteral("'C', 'I'"));
}

// Finds an account by reduced number or full code and leaves it in m_conta. The member is emptied
// first, so after false it does not show an earlier account, and each call replaces it, so a
// caller must use it before searching again. A blank filial falls back to filialDasContas.
bool TIntegracaoContabilTipoOP::FLocalizaContaCt(const QString& codigo, const QString& filial)
{
  m_conta = TContaCtIntegracao();
  const QString texto = codigo.trimmed();
  if (texto.isEmpty()) return false;
  const QString empresa = !filial.trimmed().isEmpty() ? filial.trimmed() : filialDasContas();
  TIntContabilDao dao(conexao());
  QString mascara;
  // The full code is laid out by the mask of the branch. With the mask 9.9.99 the text 1101 is
  // searched both as the reduced number 1101 and as 1.1.01. Without a row for the branch the text
  // goes as typed, cut at 20 characters.
  const QString analitica =
    dao.FMascaraFilial(empresa, mascara) ? FAplicaMascaraConta(texto, mascara).left(mascara.size()) : texto.left(20);
  return dao.FBuscaContaCt(icInteiro(texto), analitica, dao.FParametroFilial(empresa), m_conta);
}

// The code is compared in upper case and by its first eight characters, within the range of
// branches FParametroFilial gives.
bool TIntegracaoContabilTipoOP::FLocalizaIntContaCtI(const QString& codigo)
{
  TIntContabilDao dao(conexao());
  return dao.FBuscaIntContaCtI(codigo.trimmed().toUpper().left(8), dao.FParametroFilial(filialDasContas()));
}

// Sees to it that a known account also exists in INTCONTACTI under its reduced number. It leaves
// quietly when the account is unknown or the code is already there, so it can run for each rule
// saved.
void TIntegracaoContabilTipoOP::PGravaIntContaCtI(const QString& codigo, const QString& filial)
{
  if (!FLocalizaContaCt(codigo, filial)) return;
  // Copied because m_conta is shared by all the searches of the class and the next one replaces
  // it.
  const TContaCtIntegracao conta = m_conta;
  if (FLocalizaIntContaCtI(codigo)) return;
  TIntContabilDao dao(conexao());
  // The alias of the account's own branch may exist while the branch searched differs.
  if (dao.FExisteIntContaCtI(QString::number(conta.CONTAREDU), conta.CODEMPRESA)) return;
  dao.InserirIntContaCtI(conta);
}

// ---- field checks

bool TIntegracaoContabilTipoOP::FValidaConta(bool debito)
{
  // One routine for both sides; debito chooses the field, the lookup, the messages and the nature
  // refused. Three texts are accepted: the number of an account that passes both tests, a number
  // found only in INTCONTACTI, and any other text found there. An account that exists but fails a
  // test is refused without trying INTCONTACTI.
  QLineEdit* campo = debito ? m_janela.ContaDeb : m_janela.ContaCred;
  TComboLookup* lookup = debito ? m_janela.MostraDebito : m_janela.MostraCredito;
  const QString texto = campo->text().trimmed().toUpper();
  if (campo->text() != texto) campo->setText(texto);
  // An empty account passes here, since a rule may have just one side; FValidaRegra refuses the
  // rule with both empty.
  if (texto.isEmpty()) return true;
  QString erro;
  try {
    if (!FEhInteiro(texto)) {
      if (FLocalizaIntContaCtI(texto)) return true;
      erro = debito ? kIcContaDebInvalida : kIcContaCredInvalida;
    } else if (FLocalizaContaCt(texto)) {
      if (m_conta.ANALSINT != u"A") {
        erro = (debito ? kIcContaDebInvalida : kIcContaCredInvalida) + kIcAnalitica;
      } else if (m_conta.NATLANCAMENTOS == (debito ? u"C" : u"D")) {
        erro = debito ? kIcNaturezaDeb : kIcNaturezaCred;
      } else {
        // The lookup has to hold the account, because PEscreveDadosGridIntCon takes the
        // description from it and writes * when it has no choice.
        lookup->setKeyValue(QString::number(m_conta.CONTAREDU));
        return true;
      }
    } else {
      if (FLocalizaIntContaCtI(texto)) return true;
      erro = debito ? kIcDebNaoCadastrada : kIcCredNaoCadastrada;
    }
  } catch (const EErro& e) {
    // A database error takes the same way out as a refused code: a warning, the field emptied and
    // the focus back in it.
    erro = e.mensagem();
  }
  TMessageUtil::FAlerta(erro);
  campo->clear();
  TMessageUtil::PFoco(campo);
  return false;
}

bool TIntegracaoContabilTipoOP::ContaDebExit2() { return FValidaConta(true); }

bool TIntegracaoContabilTipoOP::ContaCredExit2() { return FValidaConta(false); }

// An empty code passes, since a rule may have no history. A valid one is rewritten at five
// characters, the width at which HISTCTB is searched; any other is warned about, cleared and given
// the focus again.
bool TIntegracaoContabilTipoOP::CodigoHisExit2()
{
  QLineEdit* campo = m_janela.CodigoHis;
  const QString texto = campo->text().trimmed();
  if (texto.isEmpty()) return true;
  QString erro;
  if (FEhInteiro(texto)) {
    const QString codigo = FZeroEsquerda(texto, 5);
    QString descricao;
    bool existe = false;
    try {
      existe = TIntContabilDao(conexao()).FBuscaHistorico(codigo, descricao);
    } catch (const EErro& e) {
      erro = e.mensagem();
    }
    if (existe) {
      // Setting the text comes first because its textChanged connection looks for the key in the
      // lookup. Only if the lookup still has none is the list read again.
      campo->setText(codigo);
      // A history added meanwhile (through "Incluir Histórico Contábil") joins the list.
      if (m_janela.MostraHistorico->KeyValue().isNull()) PAbreHistoricos();
      return true;
    }
    if (erro.isEmpty()) erro = kIcHistNaoCadastrado;
  } else {
    erro = texto + kIcHistInvalido;
  }
  TMessageUtil::FAlerta(erro);
  campo->clear();
  TMessageUtil::PFoco(campo);
  return false;
}

// Besides checking the company this reloads the account lists, which depend on it. An empty field
// is valid and brings the accounts for the logged branch.
bool TIntegracaoContabilTipoOP::CodEmpresaExit2()
{
  QLineEdit* campo = m_janela.CodEmpresa;
  // Only while the field can be edited on a shown tab.
  const int aba = m_janela.PageControl1->indexOf(m_janela.TabLanc);
  if (!campo->isEnabled() || !m_janela.PageControl1->isTabVisible(aba)) return true;
  const QString texto = campo->text().trimmed();
  try {
    if (!texto.isEmpty()) {
      const QString codigo = FZeroEsquerda(texto, 2);
      if (!TIntContabilDao(conexao()).FExisteFilial(codigo)) {
        TMessageUtil::FAlerta(kIcFilialInvalida);
        campo->clear();
        TMessageUtil::PFoco(campo);
        return false;
      }
      if (campo->text() != codigo) campo->setText(codigo);
    }
    // Comes after the code is in the field at its final width, since PAbreContas reads the company
    // from there. With true, a failure reaches the catch below and is shown.
    PAbreContas(true);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
  return true;
}

// ---- the grid

int TIntegracaoContabilTipoOP::RowCount() const { return m_grade->RecordCount() + 1; }

QString TIntegracaoContabilTipoOP::Cells(int coluna, int linha) const
{
  if (coluna < 0 || coluna >= 13) return {};
  if (linha == 0) return QString::fromUtf8(kIcColunas[coluna].titulo).trimmed();
  if (linha < 1 || linha > m_grade->RecordCount()) return {};
  return m_grade->valor(linha - 1, coluna).toString();
}

// Has no range test, unlike Cells: the line must lie between 1 and RowCount() - 1.
void TIntegracaoContabilTipoOP::setCelula(int coluna, int linha, const QString& texto)
{
  m_grade->setValor(linha - 1, coluna, texto);
}

// Each column starts with an empty text. An empty column 1 is the mark of a free row, which
// BtIncluiIntConClick and PMostraLancs fill and PGravaLancs skips.
void TIntegracaoContabilTipoOP::adicionaLinha()
{
  QVariantMap vazia;
  for (const TIcColuna& c : kIcColunas) vazia.insert(QString::fromLatin1(c.campo), QString());
  m_grade->adiciona(vazia);
}

int TIntegracaoContabilTipoOP::linhaSelecionada() const
{
  const QModelIndex atual = m_janela.GridIntCon->currentIndex();
  return atual.isValid() ? atual.row() + 1 : 1;
}

// Ignores a line outside the data. m_movendo keeps the move from loading the row over what is in
// the fields. It ends with the flag lowered, so a caller that had raised it cannot count on it
// after this call.
void TIntegracaoContabilTipoOP::selecionaLinha(int linha)
{
  if (linha < 1 || linha >= RowCount()) return;
  m_movendo = true;
  m_janela.GridIntCon->setCurrentIndex(m_janela.GridIntCon->model()->index(linha - 1, 0));
  m_movendo = false;
}

// The grid is left with one blank row, the place where the first rule goes.
void TIntegracaoContabilTipoOP::PLimpaGridIntCon()
{
  m_movendo = true;
  m_grade->limpa();
  adicionaLinha();
  m_movendo = false;
}

// Empties the edit fields and their lookups only; the grid and its selected row stay as they are.
void TIntegracaoContabilTipoOP::PLimpaLanc()
{
  TCadTipoOP& j = m_janela;
  for (QLineEdit* e : {j.CodEmpresa, j.ContaDeb, j.ContaCred, j.CodigoHis, j.Formula, j.FormulaHistPd1,
                       j.FormulaHistPd2, j.FormulaHistPd3, j.FormulaHistPd4})
    e->clear();
  for (TComboLookup* l : {j.MostraEmpresa, j.MostraDebito, j.MostraCredito, j.MostraHistorico})
    l->setKeyValue(QVariant());
  j.TipoIntegracao->setCurrentIndex(0);
}

// Writes the fields into a line that must already exist. The fields are taken as they stand, so
// the buttons run FValidaRegra before calling it.
void TIntegracaoContabilTipoOP::PEscreveDadosGridIntCon(int linha)
{
  TCadTipoOP& j = m_janela;
  // With a choice in the lookup the columns get the code and its description; without one they get
  // * and the typed text. Account 15 from the list is kept as 15 and its description, the code
  // CAIXA as * and CAIXA. An empty side becomes * and an empty text, so column 1 is filled even in
  // a rule with credit alone.
  const auto conta = [&](int coluna, QLineEdit* campo, TComboLookup* lookup) {
    const QString texto = campo->text().trimmed();
    if (lookup->currentIndex() >= 0) {
      setCelula(coluna, linha, texto);
      setCelula(coluna + 1, linha, lookup->currentText());
    } else {
      setCelula(coluna, linha, QStringLiteral("*"));
      setCelula(coluna + 1, linha, texto);
    }
  };
  setCelula(0, linha, j.CodEmpresa->text().trimmed());
  conta(1, j.ContaDeb, j.MostraDebito);
  conta(3, j.ContaCred, j.MostraCredito);
  setCelula(5, linha, j.CodigoHis->text().trimmed());
  setCelula(6, linha, j.MostraHistorico->currentIndex() >= 0 ? j.MostraHistorico->currentText() : QString());
  setCelula(7, linha, j.Formula->text());
  const QLineEdit* curingas[] = {j.FormulaHistPd1, j.FormulaHistPd2, j.FormulaHistPd3, j.FormulaHistPd4};
  for (int i = 0; i < 4; ++i) setCelula(8 + i, linha, curingas[i]->text());
  setCelula(12, linha, j.TipoIntegracao->currentText());
  selecionaLinha(linha);
}

// The reverse of PEscreveDadosGridIntCon: * says that the code is in the next column. The
// descriptions are not copied, because setting each code moves its lookup through the textChanged
// connections.
void TIntegracaoContabilTipoOP::PMostraDadosGridIntCon(int linha)
{
  if (linha < 1 || linha >= RowCount()) return;
  TCadTipoOP& j = m_janela;
  j.CodEmpresa->setText(Cells(0, linha));
  const auto conta = [&](int coluna, QLineEdit* campo, TComboLookup* lookup) {
    if (Cells(coluna, linha) == u"*") {
      campo->setText(Cells(coluna + 1, linha));
      lookup->setKeyValue(QVariant());
    } else {
      campo->setText(Cells(coluna, linha));
    }
  };
  conta(1, j.ContaDeb, j.MostraDebito);
  conta(3, j.ContaCred, j.MostraCredito);
  j.CodigoHis->setText(Cells(5, linha));
  j.Formula->setText(Cells(7, linha));
  QLineEdit* curingas[] = {j.FormulaHistPd1, j.FormulaHistPd2, j.FormulaHistPd3, j.FormulaHistPd4};
  for (int i = 0; i < 4; ++i) curingas[i]->setText(Cells(8 + i, linha));
  // The digit that opens the text is taken as the item's index: a text starting with 2 selects
  // item 2. So the items must be numbered by their position from 0, and no more than ten can be
  // told apart. A blank text or a digit beyond the list leaves the choice as it was.
  const QString tipo = Cells(12, linha);
  if (!tipo.isEmpty() && tipo.at(0).isDigit()) {
    const int indice = tipo.at(0).digitValue();
    if (indice < j.TipoIntegracao->count()) j.TipoIntegracao->setCurrentIndex(indice);
  }
}

// A number is searched in the code column and any other text in the column after it, where rows
// marked * keep their code. For the pair 15 and CAIXA the columns compared are 1 and 4. Gives the
// first line in which both sides match, or -1.
int TIntegracaoContabilTipoOP::FBuscaGridIntCon(const QString& debito, const QString& credito) const
{
  const int colDebito = FEhInteiro(debito) ? 1 : 2;
  const int colCredito = FEhInteiro(credito) ? 3 : 4;
  for (int linha = 1; linha < RowCount(); ++linha)
    if (Cells(colDebito, linha) == debito && Cells(colCredito, linha) == credito) return linha;
  return -1;
}

// Stops at the first check that fails, so the user gets one warning at a time. The checks may
// rewrite the fields, so the buttons read them only after this has returned true. One filled
// account is enough.
bool TIntegracaoContabilTipoOP::FValidaRegra()
{
  if (!ContaDebExit2() || !ContaCredExit2() || !CodigoHisExit2()) return false;
  if (m_janela.ContaDeb->text().trimmed().isEmpty() && m_janela.ContaCred->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(kIcContasObrigatorias);
    TMessageUtil::PFoco(m_janela.ContaDeb);
    return false;
  }
  return true;
}

void TIntegracaoContabilTipoOP::BtIncluiIntConClick()
{
  if (!FValidaRegra()) return;
  // Searched before a row is added, so a refused pair leaves the grid as it was.
  if (FBuscaGridIntCon(m_janela.ContaDeb->text().trimmed(), m_janela.ContaCred->text().trimmed()) != -1) {
    TMessageUtil::FAlerta(kIcParRepetido);
    TMessageUtil::PFoco(m_janela.ContaDeb);
    return;
  }
  // An empty column 1 in the last line is the blank row of a cleared grid and is used as it is;
  // otherwise a row is added. Either way the rule goes to the last line.
  if (!Cells(1, RowCount() - 1).isEmpty()) adicionaLinha();
  PEscreveDadosGridIntCon(RowCount() - 1);
  PLimpaLanc();
  TMessageUtil::PFoco(m_janela.ContaDeb);
}

void TIntegracaoContabilTipoOP::BtAlteraIntConClick()
{
  if (!FValidaRegra()) return;
  const int linha = linhaSelecionada();
  const int achada = FBuscaGridIntCon(m_janela.ContaDeb->text().trimmed(), m_janela.ContaCred->text().trimmed());
  if (achada != -1 && achada != linha) {
    TMessageUtil::FAlerta(kIcParRepetido);
    TMessageUtil::PFoco(m_janela.ContaDeb);
    return;
  }
  PEscreveDadosGridIntCon(linha);
}

void TIntegracaoContabilTipoOP::BtExcluiIntConClick()
{
  const int linha = linhaSelecionada();
  // Removing a row makes the view move its current row, and without the flag that move would load
  // a neighbouring rule into the fields.
  m_movendo = true;
  if (linha >= 1 && linha < RowCount()) {
    // The rows below move up one; the grid keeps at least one data row.
    m_grade->removeLinha(linha - 1);
    if (m_grade->RecordCount() == 0) adicionaLinha();
  }
  m_movendo = false;
  selecionaLinha(1);
  PLimpaLanc();
  TMessageUtil::PFoco(m_janela.ContaDeb);
}

// ---- showing and storing

void TIntegracaoContabilTipoOP::PMostraLancs(const QString& codigo)
{
  // Shows the rules stored for the logged branch, while a later PGravaLancs writes what the grid
  // then holds to all branches. A database error is shown and ends the filling, and the rows
  // already placed stay.
  TCadTipoOP& j = m_janela;
  try {
    TIntContabilDao dao(conexao());
    const QString filial = TServicosJanelas::FFilialLogada();
    const QString cod = FZeroEsquerda(codigo.trimmed(), 3);
    TIntContabilC cab;
    // A type without the choice stored shows the default of a new type.
    const bool temCabecalho = dao.BuscarCabecalho(filial, cod, kIntContabilFormPadrao, cab);
    // The choice is stored from 1 and shown from 0: item 1 is saved as 2 and comes back as 2 - 1 =
    // 1. A missing header, or a stored value of zero or less, shows item 0.
    j.TpContabPosterior->setItemIndex(temCabecalho && cab.TPCONTABPOSTERIOR > 0 ? cab.TPCONTABPOSTERIOR - 1 : 0);
    PLimpaGridIntCon();
    for (const TIntContabilI& r : dao.ListarRegras(filial, cod, kIntContabilFormPadrao)) {
      // The first rule takes the blank row left by PLimpaGridIntCon. The next ones find column 1
      // of the last line filled, with a number or with *, and add a row of their own.
      if (!Cells(1, RowCount() - 1).isEmpty()) adicionaLinha();
      const int linha = RowCount() - 1;
      setCelula(0, linha, r.CODEMPRESAINTCTB);
      const auto conta = [&](int coluna, const QString& codigoConta) {
        // The rule stores no description, so the account is searched again, in the company kept
        // with the rule. A code that is not found as an account appears as * with the stored text
        // beside it, so saving the grid again keeps it.
        if (FLocalizaContaCt(codigoConta.trimmed(), r.CODEMPRESAINTCTB)) {
          setCelula(coluna, linha, QString::number(m_conta.CONTAREDU));
          setCelula(coluna + 1, linha, m_conta.DESCRICAO);
        } else {
          setCelula(coluna, linha, QStringLiteral("*"));
          setCelula(coluna + 1, linha, codigoConta);
        }
      };
      conta(1, r.DEBITO);
      conta(3, r.CREDITO);
      if (!r.CODIGOHIS.trimmed().isEmpty()) {
        const QString historico = FZeroEsquerda(r.CODIGOHIS.trimmed(), 5);
        setCelula(5, linha, historico);
        QString descricao;
        dao.FBuscaHistorico(historico, descricao);
        setCelula(6, linha, descricao);
      }
      setCelula(7, linha, r.FORMULA);
      setCelula(8, linha, r.FORMULAHISTPD1);
      setCelula(9, linha, r.FORMULAHISTPD2);
      setCelula(10, linha, r.FORMULAHISTPD3);
      setCelula(11, linha, r.FORMULAHISTPD4);
      if (r.TIPOINTEGRACAO >= 0 && r.TIPOINTEGRACAO < j.TipoIntegracao->count())
        setCelula(12, linha, j.TipoIntegracao->itemText(r.TIPOINTEGRACAO));
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

// Replaces the rules of the type in all branches by those of the grid, branch by branch. Errors
// are not caught here and reach the caller, which also supplies the connection for the headers and
// the rules.
void TIntegracaoContabilTipoOP::PGravaLancs(TConexaoBanco* conexao, const QString& codigo)
{
  TCadTipoOP& j = m_janela;
  // With any other choice nothing is written or deleted, so rules stored earlier stay as they are.
  if (j.GeraCtb->ItemIndex() != 0) return;
  TIntContabilDao dao(conexao);
  const QString cod = FZeroEsquerda(codigo.trimmed(), 3);
  for (const QString& filial : dao.Filiais()) {
    TIntContabilC cab;
    cab.CODEMPRESA = filial;
    cab.CODOPER = cod;
    cab.FORM = kIntContabilFormPadrao;
    cab.TPCONTABPOSTERIOR = j.TpContabPosterior->ItemIndex() + 1;
    // The header is updated in place, whereas the rules are deleted and inserted anew; the
    // deletion must come before the loop over the grid.
    dao.GravarCabecalho(cab);
    dao.ExcluirRegras(filial, cod, kIntContabilFormPadrao);
    for (int linha = 1; linha < RowCount(); ++linha) {
      // Skips the blank row, so an empty grid leaves a branch with its header and no rules.
      if (Cells(1, linha).isEmpty()) continue;
      TIntContabilI r;
      r.CODEMPRESA = filial;
      r.CODOPER = cod;
      r.FORM = kIntContabilFormPadrao;
      // The branch that owns the rule and the company typed in it can differ: a rule typed with
      // company 02 is stored under branch 01 as well, with 02 in this field.
      r.CODEMPRESAINTCTB = Cells(0, linha).trimmed();
      // With * the code is in the next column and is stored as it stands. A number from the code
      // column is first registered in INTCONTACTI by PGravaIntContaCtI, if it is not there yet,
      // and then stored.
      const auto conta = [&](int coluna) {
        if (Cells(coluna, linha) == u"*") return Cells(coluna + 1, linha);
        PGravaIntContaCtI(Cells(coluna, linha), r.CODEMPRESAINTCTB);
        return Cells(coluna, linha);
      };
      r.DEBITO = conta(1);
      r.CREDITO = conta(3);
      if (!Cells(5, linha).trimmed().isEmpty()) r.CODIGOHIS = Cells(5, linha).trimmed();
      r.FORMULA = Cells(7, linha);
      r.FORMULAHISTPD1 = Cells(8, linha);
      r.FORMULAHISTPD2 = Cells(9, linha);
      r.FORMULAHISTPD3 = Cells(10, linha);
      r.FORMULAHISTPD4 = Cells(11, linha);
      // Turns the text of the cell back into its index. A text that the list does not have gives
      // -1, which InserirRegra writes as null.
      r.TIPOINTEGRACAO = j.TipoIntegracao->findText(Cells(12, linha));
      dao.InserirRegra(r);
    }
  }
}

// The code is brought to three characters just as on saving, or the stored rows would not be
// found. It does not look at GeraCtb, unlike PGravaLancs.
void TIntegracaoContabilTipoOP::PExcluiLancs(TConexaoBanco* conexao, const QString& codigo)
{
  TIntContabilDao(conexao).ExcluirPorOperacao(FZeroEsquerda(codigo.trimmed(), 3));
}

void TIntegracaoContabilTipoOP::BtHistoricoContabilClick()
{
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TCadHistCtb* historicos = nullptr;
  // Qt stacks override cursors, so each one set needs one restore. The catch does it when the
  // window cannot be created and then passes the error on.
  try {
    historicos = FJanelaUnica<TCadHistCtb>();
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
  // The window may already be open behind others or minimised to the back, so it is raised and
  // activated besides being shown.
  historicos->show();
  historicos->raise();
  historicos->activateWindow();
}
