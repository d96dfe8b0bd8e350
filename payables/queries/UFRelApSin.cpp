#include "payables/queries/UFRelApSin.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <tuple>
#include <utility>

namespace {

const QString kRaSinData = QStringLiteral("dd/MM/yyyy");

// Only the debit accounts of seven digits are offered and accepted.
const char* const kRaSinContas = "SELECT CONTACX, DESCRICAO FROM PCONTAS WHERE CHAR_LENGTH(TRIM(CONTACX)) = 7 AND DC = 'D' "
                                 "ORDER BY DESCRICAO";

bool raSinVazia(const QLineEdit* e) { return QString(e->text()).remove(u'/').remove(u'_').trimmed().isEmpty(); }

} // namespace

TFRelApSin::TFRelApSin(QWidget* pai) : TFrmBasico(pai), PFApSin(std::make_unique<TPrintFast>())
{
  setWindowTitle(QStringLiteral("Relatório de Contas a Pagar Sintético"));
  setObjectName(QStringLiteral("FRelApSin"));
  auto* raiz = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  const auto edit = [](int tamanho) {
    auto* e = new QLineEdit;
    e->setMaxLength(tamanho);
    return e;
  };
  CodEmpresa1 = edit(2);
  CodEmpresa2 = edit(2);
  TipoDocto = edit(2);
  ContaCx = edit(7);
  MostraCC = new TComboLookup;
  MostraCC->setObjectName(QStringLiteral("MostraCC"));
  TipoFor = edit(3);
  CodMoeda = edit(2);
  DataIni = new QLineEdit;
  DataFim = new QLineEdit;
  DataIniEmi = new QLineEdit;
  DataFimEmi = new QLineEdit;
  DataIniEnt = new QLineEdit;
  DataFimEnt = new QLineEdit;
  DataIniEnt->setObjectName(QStringLiteral("DataIniEnt"));
  DataFimEnt->setObjectName(QStringLiteral("DataFimEnt"));
  CodEmpresa1->setObjectName(QStringLiteral("CodEmpresa1"));
  CodEmpresa2->setObjectName(QStringLiteral("CodEmpresa2"));
  for (QLineEdit* d : {DataIni, DataFim, DataIniEmi, DataFimEmi, DataIniEnt, DataFimEnt})
    d->setInputMask(QStringLiteral("99/99/9999;_"));
  int l = 0;
  for (auto [rotulo, a, b] : std::initializer_list<std::tuple<const char*, QLineEdit*, QLineEdit*>>{
         {"Filial", CodEmpresa1, CodEmpresa2}, {"Tipo de Documento", TipoDocto, nullptr}, {"Conta Caixa", ContaCx, nullptr},
         {"Tipo de Fornecedor", TipoFor, nullptr}, {"Moeda", CodMoeda, nullptr}, {"Vencimento", DataIni, DataFim},
         {"Emissão", DataIniEmi, DataFimEmi}}) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulo)), l, 0);
    g->addWidget(a, l, 1);
    if (a == ContaCx) g->addWidget(MostraCC, l, 2, 1, 2);
    if (b) {
      g->addWidget(new QLabel(QStringLiteral("a")), l, 2);
      g->addWidget(b, l, 3);
    }
    ++l;
  }
  RotuloEntrada = new QLabel(QStringLiteral("Período Entrada:"));
  g->addWidget(RotuloEntrada, l, 0);
  g->addWidget(DataIniEnt, l, 1);
  g->addWidget(DataFimEnt, l, 3);
  {
    // The entry period only when the parameters ask for it.
    TConsulta p(conexao());
    p.setSQL(QStringLiteral("SELECT FIRST 1 PEDDTENTRADA FROM PARAPAG"));
    p.Open();
    m_usaEntrada = !p.IsEmpty() && p.Fields(0).AsString().trimmed() == QLatin1String("S");
  }
  for (QWidget* w : {static_cast<QWidget*>(RotuloEntrada), static_cast<QWidget*>(DataIniEnt),
                     static_cast<QWidget*>(DataFimEnt)})
    w->setVisible(m_usaEntrada);
  raiz->addLayout(g);
  pgEncheLista(conexao(), MostraCC, QString::fromLatin1(kRaSinContas), "CONTACX", "DESCRICAO");
  pgLigaContaCaixa(this, ContaCx, MostraCC, [this] { focusNextChild(); });
  CkTodos = new QCheckBox(QStringLiteral("Todos"));
  ListaFornec = new QListWidget;
  raiz->addWidget(CkTodos);
  raiz->addWidget(ListaFornec);
  auto* botoes = new QHBoxLayout;
  BtImp = new QPushButton(QStringLiteral("&Imprimir"));
  BtLimpa = new QPushButton(QStringLiteral("&Limpar"));
  BtSair = new QPushButton(QStringLiteral("&Sair"));
  for (QPushButton* b : {BtImp, BtLimpa, BtSair}) botoes->addWidget(b);
  raiz->addLayout(botoes);
  Status = new QLabel;
  raiz->addWidget(Status);
  connect(BtImp, &QPushButton::clicked, this, &TFRelApSin::BtImpClick);
  connect(BtLimpa, &QPushButton::clicked, this, &TFRelApSin::PInicializa);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT CODFORNEC, NOME FROM FORNECE ORDER BY NOME"));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    const QString c = q.FieldByName("CODFORNEC").AsString().trimmed();
    auto* i = new QListWidgetItem(c + QStringLiteral(" - ") + q.FieldByName("NOME").AsString().trimmed(), ListaFornec);
    i->setData(Qt::UserRole, c);
    i->setCheckState(Qt::Unchecked);
  }
  PInicializa();
}

TFRelApSin::~TFRelApSin() = default;

bool TFRelApSin::existe(const QString& sql, const QString& valor) const
{
  TConsulta q(conexao());
  q.setSQL(sql);
  q.Params().ParamByName(QStringLiteral("V")).setAsString(valor);
  q.Open();
  return !q.IsEmpty();
}

bool TFRelApSin::FValidaCampos()
{
  const auto falha = [](QLineEdit* e, const char* msg) {
    e->clear();
    TMessageUtil::FAlerta(QString::fromUtf8(msg), e);
    return false;
  };
  const auto codigo = [&](QLineEdit* e, int tam, const char* sql, const char* msg) {
    QString c = e->text().trimmed();
    if (c.isEmpty()) return true;
    if (tam) e->setText(c = c.rightJustified(tam, u'0'));
    return existe(QString::fromLatin1(sql), c) || falha(e, msg);
  };
  if (!codigo(CodEmpresa1, 2, "SELECT 1 FROM FILIAIS WHERE CODEMPRESA = :V", "Filial não cadastrada.")) return false;
  if (!codigo(CodEmpresa2, 2, "SELECT 1 FROM FILIAIS WHERE CODEMPRESA = :V", "Filial não cadastrada.")) return false;
  if (!CodEmpresa1->text().isEmpty() && !CodEmpresa2->text().isEmpty() && CodEmpresa2->text() < CodEmpresa1->text()) {
    CodEmpresa2->clear();
    return falha(CodEmpresa1, "A segunda filial não pode ser inferior a primeira.");
  }
  if (!codigo(TipoDocto, 0, "SELECT 1 FROM TIPODOC WHERE TIPODOCTO = :V", "Tipo de documento não cadastrado.")) return false;
  if (!codigo(ContaCx, 0, "SELECT 1 FROM PCONTAS WHERE CONTACX = :V AND CHAR_LENGTH(TRIM(CONTACX)) = 7 AND DC = 'D'",
              "Conta caixa não cadastrada.")) {
    MostraCC->setKeyValue(QVariant());
    return false;
  }
  if (!codigo(TipoFor, 3, "SELECT 1 FROM TIPOFOR WHERE CODTIPO = :V", "Tipo de fornecedor não cadastrado.")) return false;
  if (!codigo(CodMoeda, 2, "SELECT 1 FROM IDENMOE WHERE CODMOEDA = :V", "Código de moeda não cadastrado.")) return false;
  QList<std::pair<QLineEdit*, QLineEdit*>> periodos{{DataIniEmi, DataFimEmi}, {DataIni, DataFim}};
  if (m_usaEntrada) periodos.append(std::pair{DataIniEnt, DataFimEnt});
  for (auto [ini, fim] : periodos) {
    for (auto [e, padrao] : {std::pair{ini, "01/01/1901"}, std::pair{fim, "01/01/2999"}}) {
      if (raSinVazia(e)) e->setText(QString::fromLatin1(padrao));
      else if (!QDate::fromString(e->text(), kRaSinData).isValid()) return falha(e, "Data inválida.");
    }
    if (QDate::fromString(fim->text(), kRaSinData) < QDate::fromString(ini->text(), kRaSinData))
      return falha(fim, "Data final deverá ser maior que a data inicial.");
  }
  return true;
}

TFiltroRelApSin TFRelApSin::FFiltro() const
{
  TFiltroRelApSin f;
  f.CodEmpresaIni = CodEmpresa1->text().trimmed();
  f.CodEmpresaFim = CodEmpresa2->text().trimmed();
  f.TipoDocto = TipoDocto->text().trimmed();
  f.ContaCx = ContaCx->text().trimmed();
  f.TipoFor = TipoFor->text().trimmed();
  f.CodMoeda = CodMoeda->text().trimmed();
  f.VencIni = QDate::fromString(DataIni->text(), kRaSinData);
  f.VencFim = QDate::fromString(DataFim->text(), kRaSinData);
  f.EmissaoIni = QDate::fromString(DataIniEmi->text(), kRaSinData);
  f.EmissaoFim = QDate::fromString(DataFimEmi->text(), kRaSinData);
  f.UsaEntrada = m_usaEntrada;
  if (m_usaEntrada) {
    f.EntradaIni = QDate::fromString(DataIniEnt->text(), kRaSinData);
    f.EntradaFim = QDate::fromString(DataFimEnt->text(), kRaSinData);
  }
  if (!CkTodos->isChecked())
    for (int i = 0; i < ListaFornec->count(); ++i)
      if (ListaFornec->item(i)->checkState() == Qt::Checked) f.Fornecedores << ListaFornec->item(i)->data(Qt::UserRole).toString();
  return f;
}

void TFRelApSin::PInicializa()
{
  for (QLineEdit* e : {CodEmpresa1, CodEmpresa2, TipoDocto, ContaCx, TipoFor, DataIni, DataFim, DataIniEmi, DataFimEmi,
                       DataIniEnt, DataFimEnt})
    e->clear();
  CodMoeda->setText(QStringLiteral("01"));
  CkTodos->setChecked(false);
  for (int i = 0; i < ListaFornec->count(); ++i) ListaFornec->item(i)->setCheckState(Qt::Unchecked);
  // A user bound to a branch of his own sees only that branch.
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM FILIAIS"));
  q.Open();
  if (q.Fields(0).AsInteger() < 2) {
    TipoDocto->setFocus();
    return;
  }
  q.setSQL(QStringLiteral("SELECT CODEMPRESA, USUARIO FROM CADUSUA WHERE USUARIO = :PMUSUARIO"));
  q.ParamByName(QStringLiteral("PMUSUARIO")).setAsString(UsuarioAtual);
  q.Open();
  const QString filial = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
  CodEmpresa1->setEnabled(filial.isEmpty());
  CodEmpresa2->setEnabled(filial.isEmpty());
  if (filial.isEmpty()) {
    CodEmpresa1->setFocus();
    return;
  }
  CodEmpresa1->setText(filial);
  CodEmpresa2->setText(filial);
  TipoDocto->setFocus();
}

void TFRelApSin::BtImpClick()
{
  if (m_ocupado || !FValidaCampos()) return;
  const TFiltroRelApSin f = FFiltro();
  if (!TRelApSinDados::FFornecedoresAceitos(f.Fornecedores)) {
    TMessageUtil::FAlerta(QString::fromUtf8(TRelApSinDados::kExcessoFornecedores));
    return;
  }
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QString::fromLatin1(kChaveAcesso));
  tela->ShowModal();
  if (OpcaoImpressao == u"C") {
    PInicializa();
    return;
  }
  m_ocupado = true;
  Status->setText(QStringLiteral("Aguarde... Processando relatório."));
  PFApSin->SetPreview(OpcaoImpressao == u"V");
  try {
    const QList<TDiaRelApSin> dias = TRelApSinDados::FMontaResumo(conexao(), f);
    if (dias.isEmpty()) TMessageUtil::FAlerta(QString::fromUtf8(TRelApSinDados::kSemDados));
    else TRelApSinDados::PImprime(PFApSin.get(), dias, tituloConta());
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  m_ocupado = false;
  Status->clear();
  PInicializa();
}

QString TFRelApSin::tituloConta() const
{
  const QString conta = ContaCx->text().trimmed();
  if (conta.isEmpty()) return {};
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT DESCRICAO FROM PCONTAS WHERE CONTACX = :V"));
  q.ParamByName(QStringLiteral("V")).setAsString(conta);
  q.Open();
  return q.IsEmpty() ? QString() : conta + QStringLiteral(" - ") + q.Fields(0).AsString().trimmed();
}

bool TFRelApSin::FTeclaEsc()
{
  if (m_ocupado) return true;
  bool preenchido = false;
  for (QLineEdit* e : {CodEmpresa1, CodEmpresa2, TipoDocto, ContaCx, TipoFor})
    preenchido = preenchido || !e->text().trimmed().isEmpty();
  for (QLineEdit* e : {DataIni, DataFim, DataIniEmi, DataFimEmi}) preenchido = preenchido || !raSinVazia(e);
  if (preenchido) PInicializa();
  else close();
  return true;
}
