// The finalisation of the entry window: the differences under the item
// edits, "&Finaliza NF" with its totals check, the "Livros Fiscais" tab with
// its change rules and "Confir&ma", and the return to the first tab. What is
// written goes through TFinalizacaoEntMatBO in one transaction.
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "purchasing/entry/UFEntMat.h"
#include "purchasing/entry/UGravaFinalizacaoEntMat.h"
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The edits of the books tab: name, caption with its sign, whether typed,
// and the name of the caption (the IPI block is hidden by name).
struct TCampoLivro {
  // Becomes the object name and the key in m_controles, so it must match the strings that
  // FLivrosDaTela and PMostraLivros look up.
  const char* nome;
  const char* legenda;
  bool editavel;
  // When null, the label gets no name and is not registered, so it cannot be found later to be
  // hidden.
  const char* rotulo = nullptr;
};

const TCampoLivro kLivroIcms[] = {
  {"ValorContabil", "Valor Contábil (+)", true}, {"BaseIcmFichaLivros", "Base Imposto (-)", true},
  {"IsentoIcm", "Isentas (-)", false, "LIsentoIcm"},           {"OutrasIcm", "Outras (-)", false},
};
const TCampoLivro kLivroIsentas[] = {
  {"IsentoNTribut", "Não Tributada:", true}, {"IsentasIsentas", "Isentas:", true}, {"ParcReduzido", "Parc. Reduzido:", true}};
// PLivroMudou recognises this group by the prefix "Outras"; a detail added here under another
// prefix would not refresh the group's total.
const TCampoLivro kLivroOutras[] = {{"OutrasDiferido", "Diferido:", true},
                                    {"OutrasSuspenso", "Suspenso:", true},
                                    {"OutrasST", "Sub. Tributária:", true},
                                    {"OutrasOutras", "Outras:", true}};
const TCampoLivro kLivroIpi[] = {{"ValorContabilIPI", "Valor Contábil (+)", true, "LValorCont"},
                                 {"BaseIPIFichaLivros", "Base Imposto (-)", true, "LBaseOutros"},
                                 {"IPIFichaLivros", "IPI (-)", true, "LIPI"},
                                 {"IsentoIPI", "Isentas (-)", true, "LIsentas"},
                                 {"OutrasIPI", "Outras (-)", true, "LOutras"},
                                 {"ValorFinalIPI", "(=)", false, "L6"}};

// The release password box: capitals, "*" for each character.
bool fe_pedeSenha(QWidget* pai, QString& senha)
{
  QDialog d(pai);
  d.setWindowTitle(QString::fromUtf8("Informe a senha de liberação."));
  auto* f = new QFormLayout(&d);
  auto* e = new QLineEdit(&d);
  e->setEchoMode(QLineEdit::Password);
  // textEdited fires for typing only, so the setText inside does not call this handler again.
  // setText also moves the cursor to the end, hence the saved position.
  QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
    const int pos = e->cursorPosition();
    e->setText(t.toUpper());
    e->setCursorPosition(pos);
  });
  f->addRow(QStringLiteral("Senha:"), e);
  auto* b = new QDialogButtonBox(&d);
  b->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  b->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  QObject::connect(b, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  QObject::connect(b, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  f->addRow(b);
  const bool ok = TExecutorModal::FExecuta(&d) == QDialog::Accepted;
  // Cancelling empties the caller's string as well as returning false. The text is copied out here
  // because the dialog and its edits are destroyed on return.
  senha = ok ? e->text().toUpper() : QString();
  return ok;
}

} // namespace

// Builds the difference group and the books tab and registers their controls by name. It expects
// m_camposItens and m_livros to exist already, and it does not create ValorFinal, which the books
// code also reads.
void TFEntMat::PCriaCamposFinalizacao()
{
  // Each number edit is registered under its name, which is how the rest of the window reaches it.
  // A disabled edit is filled by the program only.
  const auto novoNumero = [this](const char* nome, QWidget* pai, bool editavel) {
    auto* e = new TNumEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setDecimals(2);
    e->setEnabled(editavel);
    m_controles.insert(e->objectName(), e);
    return e;
  };
  const auto novoRotulo = [this](const char* nome, const QString& texto, QWidget* pai) {
    auto* r = new QLabel(texto, pai);
    if (nome) {
      r->setObjectName(QString::fromLatin1(nome));
      m_controles.insert(r->objectName(), r);
    }
    return r;
  };

  // The differences under the item edits: typed --- computed = difference.
  auto* grupo = new QGroupBox(m_camposItens);
  grupo->setObjectName(QStringLiteral("grpDiferencas"));
  auto* gd = new QGridLayout(grupo);
  // Each row holds the caption and then the names of the typed total, the computed total and the
  // difference. The caption is not a control name, so the inner loop starts at 1.
  const char* const linhas[][4] = {{"Total Nf", "TotalItens", "TotalItensCalculado", "DifItens"},
                                   {"Icms Itens", "TotalIcmItens", "TotalIcmCalculado", "DifIcm"},
                                   {"Ipi Itens", "TotalIpiItens", "TotalIpiCalculado", "DifIpi"},
                                   {"Icms Substit.", "TotalSubstItens", "TotalSubstCalculado", "DifSubst"}};
  int linha = 0;
  // The old labels are hidden before the new edits are made: once novoNumero has registered an
  // edit under the same name, a lookup would no longer give the label.
  for (const auto& l : linhas) {
    // The ICMS-ST row replaces the earlier labels of the same names.
    for (int i = 1; i < 4; ++i)
      if (auto* antigo = qobject_cast<QLabel*>(m_controles.value(QString::fromLatin1(l[i])))) antigo->hide();
    gd->addWidget(new QLabel(QString::fromUtf8(l[0]), grupo), linha, 0);
    gd->addWidget(novoNumero(l[1], grupo, false), linha, 1);
    gd->addWidget(new QLabel(QStringLiteral("---"), grupo), linha, 2);
    gd->addWidget(novoNumero(l[2], grupo, false), linha, 3);
    gd->addWidget(new QLabel(QStringLiteral("="), grupo), linha, 4);
    gd->addWidget(novoNumero(l[3], grupo, false), linha, 5);
    ++linha;
  }
  for (const char* n : {"LbDifSubst", "LbMenosSubst", "LbIgualSubs"})
    if (QWidget* w = campo(QString::fromLatin1(n))) w->hide();
  // Never shown: it only holds the percentage that PImprimeDiferencas writes, available by name
  // like the other edits.
  novoNumero("MPercRateio", grupo, false)->hide();
  if (auto* v = qobject_cast<QVBoxLayout*>(m_camposItens->layout())) v->insertWidget(3, grupo);

  // The books tab.
  auto* g = qobject_cast<QGridLayout*>(m_livros->layout());
  // Without a grid layout the tab gets no edits, no confirm button and no change rules.
  if (!g) return;
  // Row 1 gives up its stretch because rows now follow it; the stretch goes to the row after the
  // last one, which keeps the content at the top.
  g->setRowStretch(1, 0);
  auto* titulo = novoRotulo("LabelLivros", QStringLiteral("** Livro Fiscal de Entrada **"), m_livros);
  g->addWidget(titulo, 2, 0, 1, 4);
  // l counts the rows of the left columns and d those of the right ones, both from 3. Four ICMS
  // rows take l to 7 and the seven details take d to 10, so the IPI title lands on row 10 and its
  // edits on rows 11 to 16.
  int l = 3;
  for (const TCampoLivro& c : kLivroIcms) {
    g->addWidget(novoRotulo(c.rotulo, QString::fromUtf8(c.legenda), m_livros), l, 0);
    g->addWidget(novoNumero(c.nome, m_livros, c.editavel), l++, 1);
  }
  // The exempt total is kept in step by its details and not shown.
  for (const char* n : {"LIsentoIcm", "IsentoIcm"}) campo(QString::fromLatin1(n))->hide();
  g->addWidget(novoRotulo("LAvisoIcms", QString::fromUtf8("Este valor deve ser zero!"), m_livros), 0, 2);
  int d = 3;
  for (const TCampoLivro& c : kLivroIsentas) {
    g->addWidget(new QLabel(QString::fromUtf8(c.legenda), m_livros), d, 2);
    g->addWidget(novoNumero(c.nome, m_livros, c.editavel), d++, 3);
  }
  for (const TCampoLivro& c : kLivroOutras) {
    g->addWidget(new QLabel(QString::fromUtf8(c.legenda), m_livros), d, 2);
    g->addWidget(novoNumero(c.nome, m_livros, c.editavel), d++, 3);
  }
  l = std::max(l, d);
  g->addWidget(novoRotulo("LabelLivIPI", QStringLiteral("** IPI **"), m_livros), l++, 0);
  for (const TCampoLivro& c : kLivroIpi) {
    g->addWidget(novoRotulo(c.rotulo, QString::fromUtf8(c.legenda), m_livros), l, 0);
    g->addWidget(novoNumero(c.nome, m_livros, c.editavel), l++, 1);
  }
  // l has already moved past the last IPI row, so l - 1 (16) puts the warning beside
  // ValorFinalIPI.
  g->addWidget(novoRotulo("LAviso", QString::fromUtf8("Este valor deve ser zero!"), m_livros), l - 1, 2);
  auto* info = novoRotulo("lblInfoEncForaNF",
                          QString::fromUtf8("Se houver algum valor no CTe apurado fora da emissão do documento (pedágios "
                                            "por exemplo), o valor pode ser informado no campo \"Encargos -> Fora NF\" "
                                            "na aba \"Cabeçalho\"."),
                          m_livros);
  info->setWordWrap(true);
  // Stays hidden until PCarregaLivrosFiscais finds that the entry came from an imported CT-e.
  info->hide();
  g->addWidget(info, l++, 0, 1, 4);
  auto* confirma = novoBotao("BtConfirmaLivro", QStringLiteral("Confir&ma"), m_livros);
  g->addWidget(confirma, l++, 0);
  g->setRowStretch(l, 1);
  connect(confirma, &QPushButton::clicked, this, [this] { BtConfirmaLivroClick(); });

  // The change rules: each input recomputes its totals, also when set by the program.
  for (const char* n : {"ValorContabil", "BaseIcmFichaLivros", "IsentoIcm", "OutrasIcm", "IsentoNTribut",
                        "IsentasIsentas", "ParcReduzido", "OutrasDiferido", "OutrasSuspenso", "OutrasST", "OutrasOutras",
                        "ValorContabilIPI", "BaseIPIFichaLivros", "IPIFichaLivros", "IsentoIPI", "OutrasIPI"}) {
    // ValorFinal and ValorFinalIPI are left out of the list because they are results. The edits
    // must already be registered here, as the connection needs the object itself.
    TNumEdit* e = numero(QString::fromLatin1(n));
    connect(e, &QLineEdit::textChanged, this, [this, e] { PLivroMudou(e); });
  }
}

// Works as a round trip: all the edits are read into one structure, the totals are recomputed
// there, and the structure is written back.
void TFEntMat::PLivroMudou(QObject* origem)
{
  // PMostraLivros sets edits one by one and each fires textChanged. Without this guard the rules
  // would run again over a half-written tab.
  if (m_mostrandoLivros) return;
  entmat::TLivrosFiscais l = FLivrosDaTela();
  const QString n = origem ? origem->objectName() : QString();
  // The exempt total is summed again only when one of its own details changed; a change in
  // ValorContabil goes straight to the two final values. A null origin gives an empty name and
  // matches neither group.
  if (n == u"IsentoNTribut" || n == u"IsentasIsentas" || n == u"ParcReduzido") l.isentasMudou();
  // The prefix also matches the totals OutrasIcm and OutrasIPI, so they are excluded by name.
  // OutrasST refreshes the total of its group, while OutrasIPI only leads to the final values.
  if (n.startsWith(QStringLiteral("Outras")) && n != u"OutrasIcm" && n != u"OutrasIPI") l.outrasMudou();
  l.recalculaFinal();
  l.recalculaFinalIpi();
  PMostraLivros(l);
}

// The counterpart of PMostraLivros: an edit added to the books must be added to both, or its value
// is lost on the round trip. EncForaNf is only read, since it belongs to the header.
entmat::TLivrosFiscais TFEntMat::FLivrosDaTela() const
{
  const auto v = [this](const char* n) { return numero(QString::fromLatin1(n))->Value(); };
  entmat::TLivrosFiscais l;
  l.ValorContabil = v("ValorContabil");
  l.BaseIcm = v("BaseIcmFichaLivros");
  l.IsentoIcm = v("IsentoIcm");
  l.OutrasIcm = v("OutrasIcm");
  l.ValorFinal = v("ValorFinal");
  l.IsentoNTribut = v("IsentoNTribut");
  l.IsentasIsentas = v("IsentasIsentas");
  l.ParcReduzido = v("ParcReduzido");
  l.OutrasDiferido = v("OutrasDiferido");
  l.OutrasSuspenso = v("OutrasSuspenso");
  l.OutrasST = v("OutrasST");
  l.OutrasOutras = v("OutrasOutras");
  l.ValorContabilIPI = v("ValorContabilIPI");
  l.BaseIPI = v("BaseIPIFichaLivros");
  l.IPI = v("IPIFichaLivros");
  l.IsentoIPI = v("IsentoIPI");
  l.OutrasIPI = v("OutrasIPI");
  l.ValorFinalIPI = v("ValorFinalIPI");
  l.EncForaNf = v("EncForaNf");
  // isVisibleTo asks whether the edit would show if the tab were shown. isVisible would answer
  // false whenever another tab is in front, and the IPI block would be taken for hidden.
  l.blocoIpiVisivel = campo(QStringLiteral("ValorContabilIPI"))->isVisibleTo(m_livros);
  return l;
}

void TFEntMat::PMostraLivros(const entmat::TLivrosFiscais& l)
{
  // The earlier value is restored instead of plain false, so a call made while the guard is
  // already up does not lower it for its caller.
  const bool antes = m_mostrandoLivros;
  m_mostrandoLivros = true;
  const auto p = [this](const char* n, double valor) {
    // Only edits whose value differs are written, which leaves the one being typed in alone as
    // long as the rules did not change its value.
    TNumEdit* e = numero(QString::fromLatin1(n));
    if (e->Value() != valor) e->setValue(valor);
  };
  p("ValorContabil", l.ValorContabil);
  p("BaseIcmFichaLivros", l.BaseIcm);
  p("IsentoIcm", l.IsentoIcm);
  p("OutrasIcm", l.OutrasIcm);
  p("ValorFinal", l.ValorFinal);
  p("IsentoNTribut", l.IsentoNTribut);
  p("IsentasIsentas", l.IsentasIsentas);
  p("ParcReduzido", l.ParcReduzido);
  p("OutrasDiferido", l.OutrasDiferido);
  p("OutrasSuspenso", l.OutrasSuspenso);
  p("OutrasST", l.OutrasST);
  p("OutrasOutras", l.OutrasOutras);
  p("ValorContabilIPI", l.ValorContabilIPI);
  p("BaseIPIFichaLivros", l.BaseIPI);
  p("IPIFichaLivros", l.IPI);
  p("IsentoIPI", l.IsentoIPI);
  p("OutrasIPI", l.OutrasIPI);
  p("ValorFinalIPI", l.ValorFinalIPI);
  FCampoIPIVisiveis(l.blocoIpiVisivel);
  m_mostrandoLivros = antes;
}

namespace {

entmat::TChaveFinalizacao fe_chave(const TFEntMat& j)
{
  entmat::TChaveFinalizacao c;
  c.filial = TServicosJanelas::FFilialLogada();
  c.codFornec = j.edit(QStringLiteral("CodFornec"))->text().trimmed();
  // right(9) keeps the last nine characters, so a ten-digit "1234567890" is looked up as
  // "234567890".
  c.numeroNf = FZeroEsquerda(j.edit(QStringLiteral("NumeroNf"))->text().trimmed(), 9).right(9);
  c.codOperTela = j.edit(QStringLiteral("CodOper"))->text().trimmed();
  return c;
}

QString fe_operacao(TConexaoBanco* conexao, const QString& codOper, const char* coluna)
{
  TConsulta q(conexao);
  // A column name cannot be bound as a parameter, so it goes into the text; the callers pass fixed
  // names written in this code. The operation code is bound.
  q.setSQL(QStringLiteral("Select %1 From CdOperc Where CodOper = :PCodOper").arg(QString::fromLatin1(coluna)));
  q.ParamByName(QStringLiteral("PCodOper")).setAsString(codOper);
  q.Open();
  // An unknown operation and a null column both give a null string, which equals none of the flag
  // values the callers test for.
  return q.IsEmpty() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString().trimmed();
}

} // namespace

// Compares the header as it stands on screen with the note and items read through the connection,
// then leaves the results in the edits, where FValidaTotais picks them up.
void TFEntMat::PImprimeDiferencas()
{
  // The window may ask for the differences before PCriaCamposFinalizacao has made their edits;
  // there is then nowhere to show them.
  if (!numero(QStringLiteral("TotalItens"))) return;
  const auto v = [this](const char* n) { return numero(QString::fromLatin1(n))->Value(); };
  entmat::TCabecalhoDiferencas cab;
  cab.TotalNf = v("TotalNf");
  cab.TotalIcm = v("TotalIcm");
  cab.TotalIPI = v("TotalIPI");
  cab.IcmSubstit = v("IcmSubstit");
  cab.FreteNf = v("FreteNf");
  cab.BaseIcmFreteNf = v("BaseIcmFreteNf");
  cab.EncNaoTribut = v("EncNaoTribut");
  cab.Encargos = v("Encargos");
  cab.AliqIcmsEncargos = v("AliqIcmsEncargos");
  cab.DescVlrNf = v("DescVlrNf");
  // The state's rate has no edit of its own here; it comes from the window's state.
  cab.AliqIcmEstado = m_estado.AliqIcmEstado;
  cab.CifFob = edit(QStringLiteral("CifFob"))->text().trimmed();
  if (auto* c = qobject_cast<QCheckBox*>(campo(QStringLiteral("NaoDiminuirDescTotalNF"))))
    cab.NaoDiminuirDescTotalNF = c->isChecked();
  TConexaoBanco* db = m_consultas->conexao();
  const entmat::TChaveFinalizacao chave = fe_chave(*this);
  const entmat::TDiferencasEntMat d =
    entmat::FCalculaDiferencas(cab, entmat::FLeNotaDiferencas(db, chave), entmat::FLeItensDiferencas(db, chave));
  const std::pair<const char*, double> valores[] = {
    {"TotalItens", d.TotalItens},           {"TotalItensCalculado", d.TotalItensCalculado}, {"DifItens", d.DifItens},
    {"TotalIcmItens", d.TotalIcmItens},     {"TotalIcmCalculado", d.TotalIcmCalculado},     {"DifIcm", d.DifIcm},
    {"TotalIpiItens", d.TotalIpiItens},     {"TotalIpiCalculado", d.TotalIpiCalculado},     {"DifIpi", d.DifIpi},
    {"TotalSubstItens", d.TotalSubstItens}, {"TotalSubstCalculado", d.TotalSubstCalculado}, {"DifSubst", d.DifSubst},
    {"MPercRateio", d.PercRateio}};
  for (const auto& [nome, valor] : valores) numero(QString::fromLatin1(nome))->setValue(valor);
  numero(QStringLiteral("medTotalPis"))->setValue(ValidaPisCofins().FTotalPis());
  numero(QStringLiteral("medTotalCofins"))->setValue(ValidaPisCofins().FTotalCofins());
}

// Judges what the difference edits hold, so PImprimeDiferencas must have run since the last change
// of header or items.
bool TFEntMat::FValidaTotais()
{
  // The differences as the edits hold them (not rounded).
  entmat::TDiferencasEntMat d;
  d.DifItens = numero(QStringLiteral("DifItens"))->Value();
  d.DifIcm = numero(QStringLiteral("DifIcm"))->Value();
  d.DifIpi = numero(QStringLiteral("DifIpi"))->Value();
  d.DifSubst = numero(QStringLiteral("DifSubst"))->Value();
  // With no difference, neither the policy nor the release password is read and nobody is asked
  // anything.
  if (d.semDiferenca()) return true;
  TConexaoBanco* db = m_consultas->conexao();
  // A function set in m_pedeSenha takes the place of the password box; the built-in dialog is used
  // only when none is set.
  const entmat::TPedeSenha pede = m_pedeSenha ? m_pedeSenha : [this](QString& s) { return fe_pedeSenha(this, s); };
  return entmat::FValidaTotais(d, entmat::FLePoliticaDiferenca(db), entmat::FLeSenhaLiberacao(db), pede);
}

namespace {

// What the window hands the finalisation.
entmat::TPedidoFinalizacao fe_pedido(TFEntMat& j, TConexaoBanco* db)
{
  entmat::TPedidoFinalizacao p;
  const entmat::TChaveFinalizacao c = fe_chave(j);
  p.filial = c.filial;
  p.codFornecTela = c.codFornec;
  p.numeroNf = c.numeroNf;
  p.codOper = c.codOperTela;
  p.usuario = TServicosJanelas::FUsuarioLogado();
  p.dataSessao = QDate::fromString(DataMovAtual.trimmed(), QStringLiteral("dd/MM/yyyy"));
  // The order number is sought in three steps: the loaded note, then the current entry, then the
  // table by branch, supplier and number. If no row matches it stays empty.
  p.numOrd = !j.estado().NumOrdNota.isEmpty() ? j.estado().NumOrdNota : j.estado().NumOrdAtual;
  if (p.numOrd.isEmpty()) {
    TConsulta q(db);
    q.setSQL(QStringLiteral("Select NumOrd From NfEntrCMat Where CodEmpresa = :F And CodFornec = :C And NumeroNf = :N"));
    q.ParamByName(QStringLiteral("F")).setAsString(c.filial);
    q.ParamByName(QStringLiteral("C")).setAsString(c.codFornec);
    q.ParamByName(QStringLiteral("N")).setAsString(c.numeroNf);
    q.Open();
    if (!q.IsEmpty()) p.numOrd = q.Fields(0).AsString().trimmed();
  }
  p.notaPisCofins = j.FNotaPisCofins();
  p.chavesNFe = j.estado().ChavesNFeVinculadas;
  return p;
}

} // namespace

void TFEntMat::BtFinalizaNfClick()
{
  // The differences are refreshed first because the check on the next line reads them from the
  // edits.
  PImprimeDiferencas();
  if (!FValidaTotais()) return;
  FMontaSqlMat(QStringLiteral("ZZZZZZ"));
  TConexaoBanco* db = m_consultas->conexao();
  const QString gera = fe_operacao(db, edit(QStringLiteral("CodOper"))->text().trimmed(), "GeraLivros");
  // The operation decides the path. "0", "1" and "3" open the books tab and stop here, leaving the
  // writing to BtConfirmaLivroClick; any other value finalises at once.
  if (gera == u"0" || gera == u"1" || gera == u"3") {
    // The books are written with the rest when they are confirmed.
    m_paginas->setTabVisible(m_paginas->indexOf(m_livros), true);
    m_paginas->setCurrentWidget(m_livros);
    PCarregaLivrosFiscais();
    return;
  }
  entmat::TPedidoFinalizacao p = fe_pedido(*this, db);
  // "2" and "N" finalise with posting. Any remaining value, including the null string of an
  // unknown operation, finalises with contabiliza false.
  p.contabiliza = gera == u"2" || gera == u"N";
  bool ok = false;
  try {
    ok = entmat::TFinalizacaoEntMatBO(db).FFinaliza(p);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  // Without posting the window stays on the entry even after success; an error also leaves it
  // there, through the return above.
  if (ok && p.contabiliza) PVoltaPrimeiraFicha();
}

// Gathers the header edits, the operation's flags and the items, and has the books computed from
// them.
void TFEntMat::PCarregaLivrosFiscais()
{
  TConexaoBanco* db = m_consultas->conexao();
  const entmat::TChaveFinalizacao chave = fe_chave(*this);
  const auto v = [this](const char* n) { return numero(QString::fromLatin1(n))->Value(); };
  entmat::TEntradaLivros e;
  e.totais.TotalNf = v("TotalNf");
  e.totais.DescVlrNf = v("DescVlrNf");
  e.totais.TotalIPI = v("TotalIPI");
  e.totais.EncNaoTribut = v("EncNaoTribut");
  e.totais.FreteNf = v("FreteNf");
  e.totais.Encargos = v("Encargos");
  e.totais.IcmSubstit = v("IcmSubstit");
  e.totais.CifFob = edit(QStringLiteral("CifFob"))->text().trimmed();
  if (auto* c = qobject_cast<QCheckBox*>(campo(QStringLiteral("NaoDiminuirDescTotalNF"))))
    e.totais.NaoDiminuirDescTotalNF = c->isChecked();
  e.totais.DescontoReduzBaseIpi = fe_operacao(db, chave.codOperTela, "DescontoReduzBaseIpi") == u"S";
  e.BaseIcmNota = v("BaseIcmNota");
  e.EncForaNf = v("EncForaNf");
  // The discount percentage comes from the note read through the connection, while the totals
  // above come from the edits.
  e.DescPerc = entmat::FLeNotaDiferencas(db, chave).DescPerc;
  e.GeraLivros = fe_operacao(db, chave.codOperTela, "GeraLivros");
  e.GeraLivroIPI = fe_operacao(db, chave.codOperTela, "GeraLivroIPI");
  e.itens = entmat::FLeItensLivros(db, chave);
  campo(QStringLiteral("lblInfoEncForaNF"))->setVisible(m_estado.CTeImportado);
  // Starts from what the tab shows, so a field the computation does not touch keeps its value when
  // it is written back.
  entmat::TLivrosFiscais l = FLivrosDaTela();
  // Null means nothing to report; the test below is isNull, so an empty but non-null text would
  // still bring up the message.
  QString semDapi;
  // The qualification matters: inside this method the bare name would mean the member itself.
  entmat::PCarregaLivrosFiscais(e, l, &semDapi);
  if (!semDapi.isNull())
    TMessageUtil::PMostra(TTipoMensagem::Informacao, QString::fromUtf8("Informação"), entmat::FMsgCstSemDapi(semDapi));
  PMostraLivros(l);
}

void TFEntMat::BtConfirmaLivroClick()
{
  TConexaoBanco* db = m_consultas->conexao();
  const entmat::TChaveFinalizacao chave = fe_chave(*this);
  // Read once, before the warnings, so the values that are checked are the very ones that get
  // written.
  entmat::TLivrosFiscais l = FLivrosDaTela();
  const QString abate = entmat::FLeNotaDiferencas(db, chave).DescontoAbateIcms;
  // The warnings inform and do not stop: after the last one the confirmation goes on. Texts
  // starting with "Aten" get the information box, the others the alert.
  for (const QString& aviso : entmat::FAvisosLivros(l, abate)) {
    if (aviso.startsWith(QStringLiteral("Aten")))
      TMessageUtil::FInformacao(aviso);
    else
      TMessageUtil::FAlerta(aviso);
  }
  entmat::TPedidoFinalizacao p = fe_pedido(*this, db);
  p.livros = l;
  p.contabiliza = true;
  bool ok = false;
  try {
    ok = entmat::TFinalizacaoEntMatBO(db).FFinaliza(p);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  // The block is shown again even when FFinaliza answers false. FLivrosDaTela takes the visibility
  // from the screen, so a block left hidden would be the starting point of the next entry.
  FCampoIPIVisiveis(true);
  if (!ok) return;
  ValidaPisCofins().PLimpaItens();
  PVoltaPrimeiraFicha();
}

// The common exit of both finalisation paths: it drops the item being edited, goes back to the
// header tab and then cancels the entry.
void TFEntMat::PVoltaPrimeiraFicha()
{
  // In mode "C" the fields are not cleared here.
  if (m_estado.Opcao != u"C") PCamposLimpa(QStringLiteral("T"));
  BtCancelarItensClick();
  m_paginas->setCurrentWidget(m_cabecalho);
  BtCancelarClick();
}
