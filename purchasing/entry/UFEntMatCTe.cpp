// The settings group of the entry window and its CT-e import launch.
#include "core/base/UExcecao.h"
#include "core/controles/UServicosJanelas.h"
#include "core/mensagens/UMessageUtil.h"
#include "fiscal/cte/UClassImportaCTe.h"
#include "purchasing/entry/UFEntMat.h"
#include "purchasing/entry/UValidaDadosCTe.h"
#include "purchasing/entry/UFEntMatConfig.h"
#include "purchasing/entry/UImportaCTeEntMat.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UTexto.h"
#include "core/controles/UComboLookup.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QRegularExpressionValidator>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// ---------------------------------------------------------------- settings

void TFEntMat::BtConfigurarClick()
{
  // The settings open only from the idle state, when Opcao is empty. Since Opcao becomes "CONF"
  // further down, a second click while the page is open also ends here.
  if (!FUsuarioConfigura() || !m_estado.Opcao.isEmpty()) return;
  // The page is built on the first click and then reused, so its buttons are connected once and
  // one click on save runs the handler once.
  if (!m_paginaConfig) {
    m_paginaConfig = new TFEntMatConfig(m_configuracoes, m_consultas->conexao());
    auto* l = new QVBoxLayout(m_configuracoes);
    l->addWidget(m_paginaConfig);
    connect(m_paginaConfig->BtSalvarConf(), &QPushButton::clicked, this, &TFEntMat::BtSalvarConfClick);
    connect(m_paginaConfig->BtCancelarConf(), &QPushButton::clicked, this, [this] { BtCancelarConfClick(); });
    if (auto* caixa = qobject_cast<QBoxLayout*>(layout())) caixa->setStretchFactor(m_configuracoes, 1);
  }
  try {
    // An older database gets the option columns first; the program then ends
    // so that it is started again on the new structure.
    if (entmat::TConfigEntMatBO(m_consultas->conexao()).FAcrescentaColunasOpcoes()) {
      TMessageUtil::FAlerta(QString::fromUtf8("Atenção: O sistema está atualizando a estrutura da tabela de "
                                              "configuração da \rentrada de materiais. Reinicie o sistema."));
      // A registered exit routine takes precedence over ending the Qt event loop. Either way the
      // method returns with Opcao still empty and the page not shown.
      if (m_encerraPrograma) m_encerraPrograma();
      else QCoreApplication::exit(0);
      return;
    }
    // Loading comes before any change to the window, so an error here leaves the mode and the
    // visible panels as they were.
    m_paginaConfig->PCarrega(TServicosJanelas::FFilialLogada());
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  m_estado.Opcao = QStringLiteral("CONF");
  setStatus(QStringLiteral("Configurações"));
  m_corpo->hide();
  m_gridNfEntrC->hide();
  m_configuracoes->show();
  m_paginaConfig->Paginas()->setCurrentIndex(0);
}

void TFEntMat::BtSalvarConfClick()
{
  if (!m_paginaConfig) return;
  bool gravou = false;
  try {
    // A false result or an exception keeps the page open with what was typed; only a successful
    // save goes on to close it.
    gravou = m_paginaConfig->FSalva();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  if (gravou) BtCancelarConfClick();
}

// Also the closing step of a successful save. It empties both modes before PHabilitaOpcao runs, so
// that call already finds the window idle.
void TFEntMat::BtCancelarConfClick()
{
  m_estado.Opcao.clear();
  m_estado.OpcaoItens.clear();
  m_configuracoes->hide();
  m_corpo->show();
  PHabilitaOpcao();
}

// ---------------------------------------------------------------- CT-e import

const TClassImportaCTe& TFEntMat::LeitorCTe() const
{
  // One shared empty reader stands in until an import has delivered its own, so callers get a
  // valid reference and need no null test.
  static const TClassImportaCTe vazio;
  return m_leitorCTe ? *m_leitorCTe : vazio;
}

void TFEntMat::btImportaCTeClick()
{
  const QString escolhido =
    m_escolheArquivoCTe ? m_escolheArquivoCTe()
                        : QFileDialog::getOpenFileName(this, QString::fromUtf8("Arquivo XML para importação."), QString(),
                                                       QStringLiteral("*.xml"));
  if (escolhido.isEmpty()) {
    // A cancelled choice still goes through PImportaCTe: the two header checks run, and the empty
    // file name then stops it before anything is imported.
    PImportaCTe(QString(), QString());
    return;
  }
  const QFileInfo info(escolhido);
  // The path is passed in two parts: "/notas/cte1.xml" becomes the file "cte1.xml" and the folder
  // "/notas".
  PImportaCTe(info.fileName(), info.absolutePath());
}

void TFEntMat::PImportaCTe(const QString& arquivo, const QString& pasta)
{
  using C = entmat::TCamposCabecalhoEntMat;
  // Operation first, then cash account: the first check that fails ends the import, so the second
  // one is not run after it.
  if (!FExecutaCheckCabecalho([](C& c) { return c.CodOperExit2(); })) return;
  if (!FExecutaCheckCabecalho([](C& c) { return c.ContaCxaExit2(); })) return;
  if (arquivo.isEmpty()) return;
  entmat::TLancamentoCTe l;
  l.filial = TServicosJanelas::FFilialLogada();
  l.arquivo = arquivo;
  l.pasta = pasta;
  l.codOper = edit(QStringLiteral("CodOper"))->text().trimmed();
  if (auto* op = qobject_cast<QComboBox*>(campo(QStringLiteral("MostraOperacao")))) l.descricaoOperacao = op->currentText();
  entmat::TResultadoLancamentoCTe r;
  try {
    r = entmat::PImportaCTe(m_consultas->conexao(), l);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  // The reader is taken over before the test for an empty number, so LeitorCTe() returns it even
  // when the import yields no number to fill in.
  if (r.leitor) m_leitorCTe = std::move(r.leitor);
  if (r.limpaNumero) edit(QStringLiteral("NumeroNf"))->clear();
  // Clearing the number also moves the focus to it. Both happen before the early return, because a
  // result without a number may still ask for them.
  if (r.focaNumero || r.limpaNumero) PSetaFoco(campo(QStringLiteral("NumeroNf")));
  if (r.numeroNf.isEmpty()) return;
  edit(QStringLiteral("NumeroNf"))->setText(r.numeroNf);
  // The model in the header decides, not the mere fact that a file was read. The flag is passed on
  // as the on/off value below, so another model switches these fields off again.
  m_estado.CTeImportado = edit(QStringLiteral("ModeloNF"))->text().trimmed() == u"57";
  habilita({"lblForaNf", "EncForaNf"}, m_estado.CTeImportado);
  mostra({"lblInfoEncForaNF"}, m_estado.CTeImportado);
  FExecutaCheckCabecalho([](C& c) { return c.FValidaNumeroNfZerado(); });
  habilita({"BtParcelas", "BtAlt", "BtExc"}, true);
  habilita({"CodPrazo", "MostraPrazo", "ChavedeAcesso", "LbChaveAcesso"}, false);
  m_estado.OpcaoItens.clear();
}

void TFEntMat::btChaveNFeClick()
{
  if (!entmat::FDialogoChavesNFeRegistrado()) return;
  // The dialog receives the current links and the mode, and whatever it returns replaces the whole
  // stored list.
  m_estado.ChavesNFeVinculadas = entmat::FDialogoChavesNFe()(m_estado.ChavesNFeVinculadas, m_estado.Opcao);
}

// ---------------------------------------------------------------- model 57

bool TFEntMat::FValidaDadosCTe()
{
  // This method only gathers the header fields and shows the outcome; the rules themselves are in
  // the entmat function of the same name.
  entmat::TDadosCTeCab cte;
  cte.modelo = edit(QStringLiteral("ModeloNF"))->text();
  cte.ufOrigem = edit(QStringLiteral("edtUFOrigemCTe"))->text();
  cte.cidadeOrigem = edit(QStringLiteral("edtCodCidadeOrigemCTe"))->text();
  cte.ufDestino = edit(QStringLiteral("edtUFDestinoCTe"))->text();
  cte.cidadeDestino = edit(QStringLiteral("edtCodCidadeDestinoCTe"))->text();
  auto* tomador = qobject_cast<QComboBox*>(campo(QStringLiteral("cmbTomadorServico")));
  cte.tomador = tomador ? tomador->currentIndex() : 0;
  entmat::TRecusaDadosCTe recusa;
  try {
    recusa = entmat::FValidaDadosCTe(m_consultas->conexao(), cte);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    // A failed check counts as a refusal, so the caller does not go on with unverified data.
    return false;
  }
  if (!recusa.recusou()) return true;
  TMessageUtil::FAlerta(recusa.mensagem);
  // The header tab must be in front first: widgets on a tab page that is not current do not count
  // as visible, and the test below would then skip the focus.
  m_paginas->setCurrentWidget(m_cabecalho);
  QWidget* w = campo(recusa.campo);
  if (w && w->isEnabled() && w->isVisibleTo(this)) PSetaFoco(w);
  return false;
}

// ---------------------------------------------------------------- model-57 fields

namespace {
// These three helpers map a side to its widget names, true for origin and false for destination.
// The wiring, FCampoCTe and the entry and exit handlers all rely on them.
const char* ufCTe(bool origem) { return origem ? "edtUFOrigemCTe" : "edtUFDestinoCTe"; }
const char* codCidadeCTe(bool origem) { return origem ? "edtCodCidadeOrigemCTe" : "edtCodCidadeDestinoCTe"; }
const char* cidadesCTe(bool origem) { return origem ? "cmbCidadeOrigemCTe" : "cmbCidadeDestinoCTe"; }
} // namespace

void TFEntMat::PLigaCamposCTe()
{
  for (const bool origem : {true, false}) {
    QLineEdit* uf = edit(QString::fromLatin1(ufCTe(origem)));
    QLineEdit* cidade = edit(QString::fromLatin1(codCidadeCTe(origem)));
    auto* lista = qobject_cast<TComboLookup*>(campo(QString::fromLatin1(cidadesCTe(origem))));
    // A side is wired only when its three widgets exist; otherwise it is skipped and the other
    // side is still handled.
    if (!uf || !cidade || !lista) continue;
    // Letters only in the state, digits only in the city code.
    uf->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]{0,2}")), uf));
    // The validator limits typing only; text set by code does not pass through it. The field is
    // its parent and deletes it.
    cidade->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), cidade));
    // Another state: the cities listed and the code chosen are no longer its.
    connect(uf, &QLineEdit::textEdited, this, [uf, cidade, lista](const QString& t) {
      // Typing "s" becomes "S". textEdited fires for user edits and not for setText, so this
      // neither calls itself again nor runs when code fills the state.
      if (t != t.toUpper()) uf->setText(t.toUpper());
      // Clearing the code emits textChanged, which resets the list's key through the next
      // connection. The list itself is then emptied with its signals blocked.
      cidade->clear();
      const QSignalBlocker bloqueio(lista);
      lista->clear();
    });
    // textChanged covers typed and programmatic changes alike, so the list follows the code in
    // both cases. An empty code becomes a null key, meaning no city.
    connect(cidade, &QLineEdit::textChanged, lista, [lista](const QString& t) {
      const QString chave = t.trimmed();
      lista->setKeyValue(chave.isEmpty() ? QVariant() : QVariant(chave));
    });
    // Dropping the list down lists the state's cities, the first one chosen
    // when none is.
    connect(lista, &TComboLookup::listaVaiAbrir, this, [this, origem, uf, lista] {
      // Exceptions are caught inside the handler because Qt does not support letting them pass
      // through signal delivery.
      try {
        PAbreCidadesCTe(uf->text().trimmed(), origem);
      } catch (const EErro& e) {
        TMessageUtil::FErro(e.mensagem());
        return;
      }
      // What a Down arrow does in the dropped list: the first city chosen.
      // (Down itself drops this list down, so it is not sent.)
      if (lista->currentText().isEmpty() && lista->count() > 0) lista->setCurrentIndex(0);
    });
    connect(lista, qOverload<int>(&QComboBox::activated), this, [lista, cidade](int) {
      // activated fires only on a user's choice, so the key set from the code field does not come
      // back here. The focus test also leaves out choices made while the list is not focused.
      if (lista->hasFocus()) cidade->setText(lista->KeyValue().toString());
    });
  }
  auto* tomador = qobject_cast<QComboBox*>(campo(QStringLiteral("cmbTomadorServico")));
  if (!tomador) return;
  connect(tomador, &QComboBox::currentIndexChanged, this, [this](int indice) {
    // currentIndexChanged also fires when code sets the index; while this flag is set, such a
    // change is not treated as the user's choice.
    if (m_carregandoTomador) return;
    try {
      PTomadorServicoChange(indice);
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
    }
  });
}

void TFEntMat::PTomadorServicoChange(int indice)
{
  if (m_estado.Opcao == u"A") {
    switch (entmat::FTomadorAlterado(m_consultas->conexao(), edit(QStringLiteral("NumeroNf"))->text())) {
    // Interrompe ends the whole change, including the destination defaults below; Avisa shows its
    // message and then carries on.
    case entmat::TTomadorAlterado::Interrompe: return;
    case entmat::TTomadorAlterado::Avisa: TMessageUtil::FAlerta(QString::fromUtf8(entmat::kAvisoTomadorAlterado)); break;
    case entmat::TTomadorAlterado::SemAviso: break;
    }
  }
  // "3 - Destinatário" on a CT-e: an empty destination is the logged branch's.
  if (indice != 3 || edit(QStringLiteral("ModeloNF"))->text().trimmed() != u"57") return;
  if (m_estado.Opcao != u"I" && m_estado.Opcao != u"A") return;
  QLineEdit* uf = edit(QStringLiteral("edtUFDestinoCTe"));
  // A state already entered is kept along with its city; only an empty one is filled from the
  // branch.
  if (uf->text().trimmed().isEmpty()) {
    TConsulta q(m_consultas->conexao());
    q.setSQL(QStringLiteral("Select Estado, CodCidade From Filiais Where CodEmpresa = :E"));
    q.ParamByName(QStringLiteral("E")).setAsString(TServicosJanelas::FFilialLogada());
    q.Open();
    if (!q.IsEmpty()) {
      // setText does not emit textEdited, so the handler that clears the city stays quiet. The
      // city code set next updates the list's key through textChanged.
      uf->setText(q.Fields(0).AsString().trimmed());
      edit(QStringLiteral("edtCodCidadeDestinoCTe"))->setText(q.Fields(1).AsString().trimmed());
    }
  }
  // Runs whether the state was just filled or already there, so the list matches the field in both
  // cases.
  PAbreCidadesCTe(uf->text().trimmed(), false);
}

bool TFEntMat::FCampoCTe(const QString& nome, bool& origem, int& tipo)
{
  // Tells whether a name is one of the six CT-e place fields. tipo is 0 for the state, 1 for the
  // city code and 2 for the list: "cmbCidadeDestinoCTe" gives origem false and tipo 2. Without a
  // match both outputs stay untouched.
  for (const bool lado : {true, false}) {
    const char* nomes[] = {ufCTe(lado), codCidadeCTe(lado), cidadesCTe(lado)};
    for (int i = 0; i < 3; ++i)
      if (nome == QLatin1String(nomes[i])) {
        origem = lado;
        tipo = i;
        return true;
      }
  }
  return false;
}

void TFEntMat::PEntradaCidadeCTe(bool origem)
{
  // The city needs its state first (unless the focus has already gone on).
  if (focusWidget() != campo(QString::fromLatin1(codCidadeCTe(origem)))) return;
  QLineEdit* uf = edit(QString::fromLatin1(ufCTe(origem)));
  // An empty message means the state was accepted. On a refusal the focus goes back to the state,
  // so no city is entered under it.
  if (const QString m = entmat::FValidaEstadoCTe(m_consultas->conexao(), uf->text()); !m.isEmpty()) {
    TMessageUtil::FAlerta(m);
    m_estado.UltimaTecla = 0;  // the Enter ended in this refusal
    PSetaFoco(uf);
  }
}

void TFEntMat::PSaidaListaCidadesCTe(bool origem)
{
  auto* lista = qobject_cast<TComboLookup*>(campo(QString::fromLatin1(cidadesCTe(origem))));
  const QString chave = lista->KeyValue().toString().trimmed();
  // toInt gives 0 for text that is not a number, so an empty, zero or non-numeric key leaves the
  // typed city code alone.
  if (!chave.isEmpty() && chave.toInt() > 0) edit(QString::fromLatin1(codCidadeCTe(origem)))->setText(chave);
}

void TFEntMat::PSaidaEstadoCTe(bool origem)
{
  QLineEdit* uf = edit(QString::fromLatin1(ufCTe(origem)));
  if (const QString m = entmat::FValidaEstadoCTe(m_consultas->conexao(), uf->text()); !m.isEmpty()) {
    TMessageUtil::FAlerta(m);
    m_estado.UltimaTecla = 0;  // the Enter ended in this refusal
    uf->clear();
    PSetaFoco(uf);
    // The cities are loaded only for an accepted state; a refused one is cleared and gets the
    // focus back.
    return;
  }
  PAbreCidadesCTe(uf->text().trimmed(), origem);
}

void TFEntMat::PSaidaCidadeCTe(bool origem)
{
  QLineEdit* uf = edit(QString::fromLatin1(ufCTe(origem)));
  QLineEdit* cidade = edit(QString::fromLatin1(codCidadeCTe(origem)));
  if (cidade->text().trimmed().isEmpty()) {
    // No code: the city is chosen from the list.
    auto* lista = qobject_cast<TComboLookup*>(campo(QString::fromLatin1(cidadesCTe(origem))));
    lista->setKeyValue(QVariant());
    // Focus comes before the list drops down, because the activated handler copies the chosen city
    // into the code field only while the list has the focus.
    PSetaFoco(lista);
    lista->PAbreLista();
    return;
  }
  // The field is rewritten before the check, so the text checked is the text shown, and the list's
  // key follows it through textChanged.
  cidade->setText(FZeroEsquerda(cidade->text().trimmed(), 5));
  if (const QString m = entmat::FValidaCidadeCTe(m_consultas->conexao(), cidade->text(), origem, uf->text());
      !m.isEmpty()) {
    TMessageUtil::FAlerta(m);
    m_estado.UltimaTecla = 0;  // the Enter ended in this refusal
    // A refused code stays in the field to be corrected, unlike a refused state, which is cleared.
    PSetaFoco(cidade);
  }
}
