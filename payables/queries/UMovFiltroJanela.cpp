#include "payables/queries/UMovFiltroJanela.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UFuncoesForm.h"
#include "core/datas/UDatas.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/funcoes/UTexto.h"
#include "finance/modulos/UDm2.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "registers/master/UFrmCadastro.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <initializer_list>

TMovFiltroJanela::TMovFiltroJanela(QWidget* pai) : TFrmBasico(pai), m_dm2(std::make_unique<TDm2>()) {}

TMovFiltroJanela::~TMovFiltroJanela() = default;

void TMovFiltroJanela::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  if (!m_posicionada && !evento->spontaneous()) m_posicionada = PPosicionaJanelaCadastro(this);
}

int TMovFiltroJanela::PMontaFiltros(QGridLayout* g)
{
  const auto edit = [this](const char* nome, int max) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(max);
    return e;
  };
  CodEmpresa1 = edit("CodEmpresa1", 2);
  CodEmpresa2 = edit("CodEmpresa2", 2);
  EditMatriz = new QLabel(this);
  EditMatriz->setObjectName(QStringLiteral("EditMatriz"));
  CodFornec = edit("CodFornec", 6);
  MostraFornec = edit("MostraFornec", 60);
  MostraFornec->setEnabled(false);
  CodMoeda = edit("CodMoeda", 2);
  DataIni = edit("DataIni", 10);
  DataFim = edit("DataFim", 10);
  const auto lista = [this](const char* nome, const QString& sql, const char* chave) {
    auto* l = new TComboLookup(this);
    l->setObjectName(QLatin1String(nome));
    pgEncheLista(conexao(), l, sql, chave, "TEXTO");
    return l;
  };
  const QString sqlFiliais = QStringLiteral("SELECT CODEMPRESA, COALESCE(NOMEEMPRESA, '') || ' - ' || CODEMPRESA AS TEXTO "
                                            "FROM FILIAIS ORDER BY NOMEEMPRESA");
  MostraFilial1 = lista("MostraFilial1", sqlFiliais, "CODEMPRESA");
  MostraFilial2 = lista("MostraFilial2", sqlFiliais, "CODEMPRESA");
  MostraMoeda = lista("MostraMoeda",
                      QStringLiteral("SELECT CODMOEDA, COALESCE(DESCRICAO, '') || ' - ' || CODMOEDA AS TEXTO "
                                     "FROM IDENMOE ORDER BY DESCRICAO"),
                      "CODMOEDA");
  auto* lFilial = new QLabel(QStringLiteral("Filial"), this);
  auto* lA = new QLabel(QStringLiteral(" a "), this);
  g->addWidget(lFilial, 0, 0);
  g->addWidget(CodEmpresa1, 0, 1);
  g->addWidget(EditMatriz, 0, 1, 1, 3);
  g->addWidget(MostraFilial1, 0, 2, 1, 2);
  g->addWidget(lA, 1, 0);
  g->addWidget(CodEmpresa2, 1, 1);
  g->addWidget(MostraFilial2, 1, 2, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Fornecedor"), this), 2, 0);
  g->addWidget(CodFornec, 2, 1);
  g->addWidget(MostraFornec, 2, 2, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Moeda"), this), 3, 0);
  g->addWidget(CodMoeda, 3, 1);
  g->addWidget(MostraMoeda, 3, 2, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Período"), this), 4, 0);
  g->addWidget(DataIni, 4, 1);
  g->addWidget(new QLabel(QStringLiteral(" a "), this), 4, 2);
  g->addWidget(DataFim, 4, 3);
  // Each code, then its list.
  setTabOrder(CodEmpresa1, MostraFilial1);
  setTabOrder(MostraFilial1, CodEmpresa2);
  setTabOrder(CodEmpresa2, MostraFilial2);
  setTabOrder(MostraFilial2, CodFornec);
  setTabOrder(CodMoeda, MostraMoeda);
  const auto avanca = [this] { focusNextChild(); };
  pgLigaCodigoLista(this, CodEmpresa1, MostraFilial1, {}, avanca);
  pgLigaCodigoLista(this, CodEmpresa2, MostraFilial2, {}, avanca);
  pgLigaCodigoLista(this, CodMoeda, MostraMoeda, {}, avanca);

  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT COUNT(*), MIN(NOMEEMPRESA) FROM FILIAIS"));
  q.Open();
  m_filiais = q.Fields(0).AsInteger();
  const bool uma = m_filiais == 1;
  EditMatriz->setVisible(uma);
  EditMatriz->setText(uma ? q.Fields(1).AsString().trimmed() : QString());
  for (QWidget* w : std::initializer_list<QWidget*>{CodEmpresa1, MostraFilial1, CodEmpresa2, MostraFilial2, lA})
    w->setVisible(!uma);
  // The branch lists open only when the parameters allow it.
  if (FExisteCampo(conexao(), QStringLiteral("PARACAD"), QStringLiteral("ABRIRCOMBOFILIAIS"))) {
    q.setSQL(QStringLiteral("SELECT FIRST 1 ABRIRCOMBOFILIAIS FROM PARACAD"));
    q.Open();
    const bool abre = !q.IsEmpty() && q.Fields(0).AsString().trimmed() == QLatin1String("S");
    MostraFilial1->setEnabled(abre);
    MostraFilial2->setEnabled(abre);
  }
  connect(CodFornec, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.isEmpty()) MostraFornec->clear();
  });
  CodMoeda->setText(QStringLiteral("01"));
  m_aposFilial2 = CodFornec;
  m_listasFiliaisAbrem = MostraFilial1->isEnabled();
  return 5;
}

const QStringList& FTiposMovAListar()
{
  static const QStringList tipos = {
    QStringLiteral("0 - Devolução"),        QStringLiteral("1 - Entradas"),          QStringLiteral("2 - Transferências"),
    QStringLiteral("3 - Protesto"),         QStringLiteral("4 - Liquidação Total"),  QStringLiteral("5 - Liquidação Parcial"),
    QStringLiteral("6 - Prorrogação"),      QStringLiteral("7 - Cancelamento"),      QStringLiteral("8 - Estorno Liquidação")};
  return tipos;
}

int TMovFiltroJanela::PMontaTipoMovimento(QGridLayout* g, int linha)
{
  MMovAListar = new QLineEdit(this);
  MMovAListar->setObjectName(QStringLiteral("MMovAListar"));
  MMovAListar->setMaxLength(1);
  MostraMovAListar = new QComboBox(this);
  MostraMovAListar->setObjectName(QStringLiteral("MostraMovAListar"));
  MostraMovAListar->addItems(FTiposMovAListar());
  MostraMovAListar->setCurrentIndex(-1);
  g->addWidget(new QLabel(QStringLiteral("Tipo de Movimento"), this), linha, 0);
  g->addWidget(MMovAListar, linha, 1);
  g->addWidget(MostraMovAListar, linha, 2, 1, 2);
  setTabOrder(MostraMoeda, MMovAListar);
  setTabOrder(MMovAListar, MostraMovAListar);
  setTabOrder(MostraMovAListar, DataIni);
  setTabOrder(DataIni, DataFim);
  connect(MMovAListar, &QLineEdit::textChanged, this, [this](const QString& t) {
    const int i = t.size() == 1 && t[0].isDigit() ? t.toInt() : -1;
    MostraMovAListar->setCurrentIndex(i < FTiposMovAListar().size() ? i : -1);
  });
  // The entry chosen writes its position (none: the first); a choice not
  // made with the keyboard moves on.
  connect(MostraMovAListar, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    if (i < 0) MostraMovAListar->setCurrentIndex(i = 0);
    MMovAListar->setText(QString::number(i));
    const int tecla = ultimaTecla();
    if (!FUltimaTeclaEsc() && !FUltimaTeclaEnter() && tecla != Qt::Key_Up && tecla != Qt::Key_Down)
      focusNextChild();
  });
  return linha + 1;
}

bool TMovFiltroJanela::MMovAListarExit2()
{
  if (!MMovAListar || !MMovAListar->isEnabled()) return true;
  const QString t = MMovAListar->text();
  if (!t.isEmpty() && !QStringLiteral("012345678").contains(t)) {
    TMessageUtil::FAlerta(QStringLiteral("Movimento inválido !"), MMovAListar);
    MMovAListar->clear();
    MostraMovAListar->setCurrentIndex(-1);
  }
  return true;
}

void TMovFiltroJanela::PHabFiltros(bool sim)
{
  for (QWidget* w : std::initializer_list<QWidget*>{CodEmpresa1, CodEmpresa2, CodFornec, CodMoeda, MostraMoeda, DataIni, DataFim})
    w->setEnabled(sim);
  MostraFilial1->setEnabled(sim && m_listasFiliaisAbrem);
  MostraFilial2->setEnabled(sim && m_listasFiliaisAbrem);
}

bool TMovFiltroJanela::FAlgumaListaAberta() const
{
  for (const TComboLookup* l : {MostraFilial1, MostraFilial2, MostraMoeda})
    if (FListaAberta(l)) return true;
  return MostraMovAListar && FListaAberta(MostraMovAListar);
}

bool TMovFiltroJanela::FEscListaAberta()
{
  if (MostraMovAListar && FListaAberta(MostraMovAListar)) {
    MostraMovAListar->hidePopup();
    MMovAListar->clear();
    QWidget* proximo = m_escVoltaAoCodigo || !m_aposTipoMov ? MMovAListar : m_aposTipoMov;
    proximo->setFocus();
    return true;
  }
  if (m_escVoltaAoCodigo)
    return pgEscListaAberta(
      {{MostraFilial1, CodEmpresa1, CodEmpresa1}, {MostraFilial2, CodEmpresa2, CodEmpresa2}, {MostraMoeda, CodMoeda, CodMoeda}});
  if (pgEscListaAberta({{MostraFilial1, CodEmpresa1, CodEmpresa2}, {MostraFilial2, CodEmpresa2, m_aposFilial2}})) return true;
  return m_aposMoeda && pgEscListaAberta({{MostraMoeda, CodMoeda, m_aposMoeda}});
}

bool TMovFiltroJanela::eventFilter(QObject* alvo, QEvent* evento)
{
  // The list's own popup closes on the shortcut check that comes before the
  // key itself: Esc on a dropped-down list is taken there.
  if (pgEventoEsc(evento) && FEscListaAberta()) {
    evento->accept();
    return true;
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

bool TMovFiltroJanela::FTeclaAcima()
{
  if (FAlgumaListaAberta()) return false;
  return TFrmBasico::FTeclaAcima();
}

bool TMovFiltroJanela::FEnterCodigoComLista(QWidget* deixado, bool ok)
{
  if (!ok) return true;
  TComboLookup* lista = deixado == CodEmpresa1 ? MostraFilial1
                        : deixado == CodEmpresa2 ? MostraFilial2
                        : deixado == CodMoeda    ? MostraMoeda
                                                 : nullptr;
  const bool vazio = lista && static_cast<QLineEdit*>(deixado)->text().trimmed().isEmpty();
  const bool tipoVazio = MMovAListar && deixado == MMovAListar && MMovAListar->text().isEmpty();
  const bool r = TFrmBasico::FTeclaEnter();
  if (vazio && focusWidget() == lista && lista->isEnabled()) lista->showPopup();
  // An empty movement type: its list drops down on the first entry.
  if (tipoVazio && focusWidget() == MostraMovAListar && MostraMovAListar->isEnabled()) {
    MMovAListar->setText(QStringLiteral("0"));
    MostraMovAListar->showPopup();
  }
  return r;
}

void TMovFiltroJanela::PLimpaFiltros()
{
  CodFornec->clear();
  MostraFornec->clear();
  DataIni->clear();
  DataFim->clear();
  CodMoeda->setText(QStringLiteral("01"));
  MostraMoeda->setKeyValue(QStringLiteral("01"));
  if (m_filiais != 1) {
    CodEmpresa1->clear();
    CodEmpresa2->clear();
    MostraFilial1->setKeyValue(QVariant());
    MostraFilial2->setKeyValue(QVariant());
    CodEmpresa1->setFocus();
  } else {
    CodFornec->setFocus();
  }
}

QDate TMovFiltroJanela::FData(const QLineEdit* e) { return QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy")); }

bool TMovFiltroJanela::FValidaFilial(bool primeira)
{
  QLineEdit* e = primeira ? CodEmpresa1 : CodEmpresa2;
  m_filialInexistente = false;
  if (!e->isEnabled() || m_filiais == 1 || e->text().trimmed().isEmpty()) return true;
  e->setText(FZeroEsquerda(e->text().trimmed(), 2));
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT 1 FROM FILIAIS WHERE CODEMPRESA = :PCodEmpresa"));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(e->text());
  q.Open();
  if (q.IsEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Empresa não Cadastrada !"), e);
    e->clear();
    m_filialInexistente = true;
    return false;
  }
  const QString a = CodEmpresa1->text().trimmed(), b = CodEmpresa2->text().trimmed();
  if (!a.isEmpty() && !b.isEmpty() && b < a) {
    TMessageUtil::FAlerta(QStringLiteral("A 2ª empresa ou filial não pode ser inferior a primeira !"), e);
    e->clear();
    if (primeira && m_esvaziaAsDuasFiliais) CodEmpresa2->clear();
    return false;
  }
  return true;
}

bool TMovFiltroJanela::FValidaFornecedor(bool pesquisaVazio)
{
  if (!CodFornec->isEnabled()) return true;
  if (CodFornec->text().trimmed().isEmpty()) {
    if (pesquisaVazio) pgPesquisaFornecedor(CodFornec, MostraFornec);
    return true;
  }
  CodFornec->setText(FZeroEsquerda(CodFornec->text().trimmed().toUpper(), 6));
  if (!m_dm2->FLocalizaFornecedor(CodFornec->text())) {
    TMessageUtil::FAlerta(QStringLiteral("Fornecedor não Cadastrado !"), CodFornec);
    CodFornec->clear();
    MostraFornec->clear();
    return false;
  }
  MostraFornec->setText(m_dm2->Fornece().FieldByName(QStringLiteral("NOME")).AsString().trimmed());
  return true;
}

bool TMovFiltroJanela::FValidaData(bool inicial)
{
  QLineEdit* e = inicial ? DataIni : DataFim;
  if (!e->isEnabled()) return true;
  QString t = e->text().trimmed();
  if (t.isEmpty() || t == QLatin1String("/  /") || t == QLatin1String("  /  /")) {
    e->setText(inicial ? QStringLiteral("01/01/1901") : QStringLiteral("01/01/2999"));
  } else {
    try {
      t = FCompletaData(t);
    } catch (...) {
      t.clear();
    }
    if (!QDate::fromString(t, QStringLiteral("dd/MM/yyyy")).isValid()) {
      TMessageUtil::FAlerta(QStringLiteral("Data Inválida !"), e);
      e->clear();
      return false;
    }
    e->setText(t);
  }
  const QDate a = FData(DataIni), b = FData(DataFim);
  if (a.isValid() && b.isValid() && b < a) {
    if (inicial && !m_dataIniComparada) return true;
    if (inicial) {
      TMessageUtil::FAlerta(QStringLiteral("A Data Inicial não pode ser maior que a final !"), e);
      e->clear();
    } else {
      TMessageUtil::FAlerta(m_msgDataFim, e);
      if (m_dataFimEsvazia) e->clear();
    }
    return false;
  }
  return true;
}

bool TMovFiltroJanela::FValidaMoeda()
{
  if (!CodMoeda->isEnabled()) return true;
  const QString t = CodMoeda->text().trimmed();
  if (t.isEmpty()) {
    if (m_moedaTolerante) return true;
    TMessageUtil::FAlerta(QStringLiteral("Moeda não pode ficar em branco !"), CodMoeda);
    return false;
  }
  CodMoeda->setText(FZeroEsquerda(t, 2));
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT 1 FROM IDENMOE WHERE CODMOEDA = :PCodMoeda"));
  q.ParamByName(QStringLiteral("PCodMoeda")).setAsString(CodMoeda->text());
  q.Open();
  if (q.IsEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Código de Moeda Não Encontrado !"), CodMoeda);
    if (m_moedaTolerante) {
      CodMoeda->clear();
      return true;
    }
    CodMoeda->setText(QStringLiteral("01"));
    return false;
  }
  return true;
}

QPair<QString, QString> TMovFiltroJanela::FLimitesFiliais() const
{
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT MIN(CODEMPRESA), MAX(CODEMPRESA) FROM FILIAIS"));
  q.Open();
  return {q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed()};
}
