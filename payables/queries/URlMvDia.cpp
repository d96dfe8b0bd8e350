/*
 * Gathers the filters of a period report, checks them and hands them to TRlMvDiaDados for
 * printing. The shared filters come from TMovFiltroJanela; the constructor adds the document type,
 * the supplier type, the order and the buttons below them. Enter sends the focused field through
 * its check in FTeclaEnter, and BtImpClick runs checks again because a click can come without
 * Enter. The filters then travel by value in a TFiltroRlMvDia, while the print engine belongs to
 * the window and serves one report after another.
 */
#include "payables/queries/URlMvDia.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UFuncoesForm.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "finance/modulos/UDm2.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/queries/URlMvDiaDados.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFRlMvDia::TFRlMvDia(QWidget* pai) : TMovFiltroJanela(pai), PFMvDia(std::make_unique<TPrintFast>())
{
  setObjectName(QStringLiteral("FRlMvDia"));
  setWindowTitle(QStringLiteral("Relatórios de Movimento por Período"));
  m_msgDataFim = QStringLiteral("Data Final deverá ser maior que a Data Inicial !");
  m_dataFimEsvazia = false;
  m_dataIniComparada = false;
  m_moedaTolerante = true;
  m_esvaziaAsDuasFiliais = true;
  auto* raiz = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  raiz->addLayout(g);
  // PMontaFiltros lays the inherited filters into the grid and returns the row at which this
  // window's own filters go on.
  int linha = PMontaFiltros(g);
  // This window names its branch lists after the company.
  MostraEmpresa1 = MostraFilial1;
  MostraEmpresa2 = MostraFilial2;
  // Both pointers lead to the inherited lists, not to new widgets, so from here on a search by
  // object name finds them only as MostraEmpresa1 and MostraEmpresa2.
  MostraEmpresa1->setObjectName(QStringLiteral("MostraEmpresa1"));
  MostraEmpresa2->setObjectName(QStringLiteral("MostraEmpresa2"));
  m_aposFilial2 = DataIni;
  const auto edit = [this](const char* nome, int max, bool hab) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(max);
    e->setEnabled(hab);
    return e;
  };
  const auto lista = [this](const char* nome, const QString& sql, const char* chave, const char* texto) {
    auto* l = new TComboLookup(this);
    l->setObjectName(QLatin1String(nome));
    pgEncheLista(conexao(), l, sql, chave, texto);
    return l;
  };
  TipoDocto = edit("TipoDocto", 2, true);
  MostraTipoDoc = lista("MostraTipoDoc", QStringLiteral("SELECT TIPODOCTO, DESCTIPO FROM TIPODOC ORDER BY DESCTIPO"),
                        "TIPODOCTO", "DESCTIPO");
  // The limit of three characters goes with the width that TipoForExit2 passes to FZeroEsquerda;
  // change both together.
  CodTipoFor = edit("CodTipoFor", 3, true);
  // The supplier types are those of the window's lookup module.
  MostraTipoFor = new TComboLookup(this);
  MostraTipoFor->setObjectName(QStringLiteral("MostraTipoFor"));
  pgEncheLista(m_dm2->TipoFor(), MostraTipoFor, "CODTIPO", "DESCTIPO", "DESCTIPO");
  g->addWidget(new QLabel(QStringLiteral("Tipo de Documento"), this), linha, 0);
  g->addWidget(TipoDocto, linha, 1);
  g->addWidget(MostraTipoDoc, linha, 2, 1, 2);
  ++linha;
  g->addWidget(new QLabel(QStringLiteral("Tipo de Fornecedor"), this), linha, 0);
  g->addWidget(CodTipoFor, linha, 1);
  g->addWidget(MostraTipoFor, linha, 2, 1, 2);
  auto* ordem = new QGroupBox(QStringLiteral("Ordem"), this);
  ordem->setObjectName(QStringLiteral("RgOrdem"));
  auto* ol = new QHBoxLayout(ordem);
  PorFornecedor = new QRadioButton(QStringLiteral("Por Fornecedor"), ordem);
  PorFornecedor->setObjectName(QStringLiteral("PorFornecedor"));
  PorData = new QRadioButton(QStringLiteral("Por Data"), ordem);
  PorData->setObjectName(QStringLiteral("PorData"));
  PorFornecedor->setChecked(true);
  ol->addWidget(PorFornecedor);
  ol->addWidget(PorData);
  raiz->addWidget(ordem);
  auto* botoes = new QHBoxLayout;
  BtImp = new QPushButton(QStringLiteral("&Imprimir"), this);
  BtImp->setObjectName(QStringLiteral("BtImp"));
  BtLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
  BtLimpar->setObjectName(QStringLiteral("BtLimpar"));
  BtSair = new QPushButton(QStringLiteral("&Sair"), this);
  BtSair->setObjectName(QStringLiteral("BtSair"));
  for (QPushButton* b : {BtImp, BtLimpar, BtSair}) {
    // An auto-default button in a dialog takes the Enter key for itself; switched off, Enter stays
    // with the field handling in FTeclaEnter.
    b->setAutoDefault(false);
    botoes->addWidget(b);
  }
  raiz->addLayout(botoes);
  // Each code and its list kept in step; a pick moves on.
  setTabOrder(TipoDocto, MostraTipoDoc);
  setTabOrder(MostraTipoDoc, CodTipoFor);
  setTabOrder(CodTipoFor, MostraTipoFor);
  // focusNextChild follows the tab order set just above, so that order decides where a pick lands:
  // from MostraTipoDoc the focus goes to CodTipoFor.
  const auto avanca = [this] { focusNextChild(); };
  pgLigaCodigoLista(this, TipoDocto, MostraTipoDoc, {}, avanca);
  pgLigaCodigoLista(this, CodTipoFor, MostraTipoFor, {}, avanca);
  connect(BtImp, &QPushButton::clicked, this, &TFRlMvDia::BtImpClick);
  connect(BtLimpar, &QPushButton::clicked, this, &TFRlMvDia::BtLimparClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
}

// Defined here and not in the header, where TPrintFast is only declared: unique_ptr needs the
// complete type to delete the engine.
TFRlMvDia::~TFRlMvDia() = default;

bool TFRlMvDia::TipoDoctoExit2()
{
  const QString t = TipoDocto->text().trimmed().toUpper();
  if (t.isEmpty()) return true;
  // The field itself is rewritten, so BtImpClick later reads the upper-cased code: "nf" is looked
  // up and filtered as "NF".
  TipoDocto->setText(t);
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT DESCTIPO FROM TIPODOC WHERE TIPODOCTO = :PTipoDocto"));
  q.ParamByName(QStringLiteral("PTipoDocto")).setAsString(t);
  q.Open();
  if (q.IsEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Tipo de Documento não Cadastrado !"), TipoDocto);
    TipoDocto->clear();
    return true;
  }
  return true;
}

// An empty code passes, since the filter is optional. An unknown one is cleared and gives false,
// which makes FTeclaEnter stop before it moves the focus.
bool TFRlMvDia::TipoForExit2()
{
  const QString t = CodTipoFor->text().trimmed();
  if (t.isEmpty()) return true;
  CodTipoFor->setText(FZeroEsquerda(t, 3));
  // The supplier types of the window's lookup module, as it read them.
  if (!m_dm2->FExiste(m_dm2->TipoFor(), CodTipoFor->text())) {
    TMessageUtil::FAlerta(QStringLiteral("Tipo de Fornecedor não Cadastrado !"), CodTipoFor);
    CodTipoFor->clear();
    return false;
  }
  return true;
}

// Runs the check that belongs to the focused field, then lets FEnterCodigoComLista move on. A
// failed check returns true at once, so the focus is not moved from here. An unregistered first
// branch is let through, as in BtImpClick.
bool TFRlMvDia::FTeclaEnter()
{
  QWidget* f = focusWidget();
  bool ok = true;
  if (f == CodEmpresa1) ok = FValidaFilial(true) || m_filialInexistente;
  else if (f == CodEmpresa2) ok = FValidaFilial(false);
  else if (f == CodFornec) ok = FValidaFornecedor(true);
  else if (f == DataIni) ok = FValidaData(true);
  else if (f == DataFim) ok = FValidaData(false);
  else if (f == CodMoeda) ok = FValidaMoeda();
  else if (f == TipoDocto) ok = TipoDoctoExit2();
  else if (f == CodTipoFor) ok = TipoForExit2();
  if (!ok) return true;
  // Read after the check, so a code that the check has just cleared counts as empty too. The cast
  // is reached only when the focus is on one of the two line edits.
  const bool vazio = (f == TipoDocto || f == CodTipoFor) && static_cast<QLineEdit*>(f)->text().trimmed().isEmpty();
  // This call may move the focus, which is why focusWidget() is asked again below instead of using
  // f.
  const bool r = FEnterCodigoComLista(f, ok);
  // An empty code left with Enter hands the focus to its list, dropped down.
  auto* lista = qobject_cast<TComboLookup*>(focusWidget());
  if (vazio && lista && (lista == MostraTipoDoc || lista == MostraTipoFor)) lista->showPopup();
  return r;
}

// The inherited lists are asked first; the two lists of this window are tried only when none of
// those took the key.
bool TFRlMvDia::FEscListaAberta()
{
  return TMovFiltroJanela::FEscListaAberta() ||
         pgEscListaAberta({{MostraTipoDoc, TipoDocto, CodTipoFor}, {MostraTipoFor, CodTipoFor, CodMoeda}});
}

// While one of this window's own lists is open the inherited handling of the key is not reached.
bool TFRlMvDia::FTeclaAcima()
{
  for (const TComboLookup* l : {MostraTipoDoc, MostraTipoFor})
    if (FListaAberta(l)) return false;
  return TMovFiltroJanela::FTeclaAcima();
}

void TFRlMvDia::BtImpClick()
{
  // An unregistered first branch is emptied and the report starts at "00".
  if (!FValidaFilial(true) && !m_filialInexistente) return;
  // The chain stops at the first check that fails, so one click shows the complaint of one field
  // only.
  if (!FValidaFilial(false) || !FValidaData(true) || !FValidaData(false) || !TipoDoctoExit2() || !FValidaMoeda()) return;
  if (CodEmpresa1->text().trimmed().isEmpty()) CodEmpresa1->setText(QStringLiteral("00"));
  // The upper end is filled in only now, after the checks, so an empty second branch means up to
  // the last one that FLimitesFiliais reports.
  if (CodEmpresa2->text().trimmed().isEmpty()) CodEmpresa2->setText(FLimitesFiliais().second);
  TFiltroRlMvDia f;
  f.CodEmpresaIni = CodEmpresa1->text();
  f.CodEmpresaFim = CodEmpresa2->text();
  f.CodFornec = CodFornec->text().trimmed();
  f.TipoDocto = TipoDocto->text().trimmed();
  f.CodTipoFor = CodTipoFor->text().trimmed();
  f.CodMoeda = CodMoeda->text().trimmed();
  f.DataIni = FData(DataIni);
  f.DataFim = FData(DataFim);
  f.Ordem = PorData->isChecked() ? TRlMvDiaDados::kPorData : TRlMvDiaDados::kPorFornecedor;
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QString::fromLatin1(kChaveAcesso));
  tela->ShowModal();
  // "C" skips the printing altogether, "V" turns the preview on, and other values print without
  // it.
  if (OpcaoImpressao != u"C") {
    PFMvDia->SetPreview(OpcaoImpressao == u"V");
    try {
      // The wait cursor lives inside the try block, so unwinding destroys it before the handler
      // shows its message.
      TCursorEspera espera;
      TRlMvDiaDados rel(PFMvDia.get(), conexao());
      rel.PImprime(f);
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
    }
  }
  // Reached after a print, a cancelled choice and a reported error alike; only a failed check
  // above leaves the filters as typed.
  PCamposLimpa();
}

void TFRlMvDia::PCamposLimpa()
{
  PLimpaFiltros();
  TipoDocto->clear();
  CodTipoFor->clear();
  // With fewer than two branches the cursor goes straight to the start date. BtLimparClick counts
  // its two steps from wherever this leaves the focus.
  if (quantasFiliais() < 2) DataIni->setFocus();
}

void TFRlMvDia::BtLimparClick()
{
  PCamposLimpa();
  // From where the clearing left the focus, two controls on.
  focusNextChild();
  focusNextChild();
}
