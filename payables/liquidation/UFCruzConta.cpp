#include "payables/liquidation/UFCruzConta.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/juros/UJurosAtraso.h"
#include "core/mensagens/UMessageUtil.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QLocale kCzJanLocal(QLocale::Portuguese, QLocale::Brazil);

QString czJanValor(double v) { return kCzJanLocal.toString(v, 'f', 2); }

// The amount typed in a cell: "1.234,56", "1234,56" and "1234.56" are one value.
bool czJanLeValor(const QString& texto, double& valor)
{
  QString t = texto.trimmed();
  if (t.isEmpty()) {
    valor = 0;
    return true;
  }
  if (t.contains(',')) t.remove('.');
  else t.replace('.', ',');
  bool ok = false;
  valor = kCzJanLocal.toDouble(t, &ok);
  return ok;
}

QDate czJanData(const QLineEdit* e, const QDate& padrao)
{
  const QString t = e->text().trimmed();
  if (t.isEmpty()) return padrao;
  return QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
}

QLineEdit* czJanEdit(QWidget* pai, const char* nome, bool somenteLeitura = false)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setReadOnly(somenteLeitura);
  return e;
}

QPushButton* czJanBotao(QWidget* pai, const char* nome, const QString& texto, const QString& dica)
{
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setToolTip(dica);
  return b;
}

QTableWidget* czJanGrid(QWidget* pai, const char* nome, const QStringList& titulos)
{
  auto* g = new QTableWidget(0, titulos.size(), pai);
  g->setObjectName(QString::fromLatin1(nome));
  g->setHorizontalHeaderLabels(titulos);
  g->verticalHeader()->hide();
  return g;
}

void czJanCelula(QTableWidget* g, int l, int c, const QString& texto, bool editavel = false)
{
  auto* i = new QTableWidgetItem(texto);
  if (!editavel) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
  if (c >= 6) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  g->setItem(l, c, i);
}

QString czJanTexto(const QTableWidget* g, int l, int c)
{
  const QTableWidgetItem* i = g->item(l, c);
  return i ? i->text().trimmed() : QString();
}

} // namespace

TFCruzConta::TFCruzConta(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FCruzConta"));
  setWindowTitle(QStringLiteral("Cruzamento de Contas"));
  auto* l = new QGridLayout(this);
  CodEmpresa1 = czJanEdit(this, "CodEmpresa1");
  CodEmpresa2 = czJanEdit(this, "CodEmpresa2");
  EmissaoIni = czJanEdit(this, "EmissaoIni");
  EmissaoFim = czJanEdit(this, "EmissaoFim");
  CodFornec = czJanEdit(this, "CodFornec");
  MostraFornec = czJanEdit(this, "MostraFornec", true);
  CodCliente = czJanEdit(this, "CodCliente", true);
  MostraCliente = czJanEdit(this, "MostraCliente", true);
  l->addWidget(new QLabel(QStringLiteral("Filial"), this), 0, 0);
  l->addWidget(CodEmpresa1, 0, 1);
  l->addWidget(new QLabel(QStringLiteral(" a "), this), 0, 2);
  l->addWidget(CodEmpresa2, 0, 3);
  l->addWidget(new QLabel(QStringLiteral("Período de"), this), 1, 0);
  l->addWidget(EmissaoIni, 1, 1);
  l->addWidget(new QLabel(QStringLiteral(" a "), this), 1, 2);
  l->addWidget(EmissaoFim, 1, 3);
  l->addWidget(new QLabel(QStringLiteral("Fornecedor"), this), 2, 0);
  l->addWidget(CodFornec, 2, 1);
  l->addWidget(MostraFornec, 2, 2, 1, 2);
  l->addWidget(new QLabel(QStringLiteral("Cliente"), this), 3, 0);
  l->addWidget(CodCliente, 3, 1);
  l->addWidget(MostraCliente, 3, 2, 1, 2);
  const QStringList tp = {QStringLiteral("Sel."),       QStringLiteral("Filial"),    QStringLiteral("Tipo"),
                          QStringLiteral("Documento"),  QStringLiteral("Emissão"),   QStringLiteral("Vencimento"),
                          QStringLiteral("A Pagar"),    QStringLiteral("Juros/Multa")};
  QStringList tr = tp;
  tr[6] = QStringLiteral("A Receber");
  auto* gp = new QGroupBox(QStringLiteral("Contas a Pagar"), this);
  auto* gr = new QGroupBox(QStringLiteral("Contas a Receber"), this);
  GridPagar = czJanGrid(gp, "GridPagar", tp);
  GridReceber = czJanGrid(gr, "GridReceber", tr);
  (new QVBoxLayout(gp))->addWidget(GridPagar);
  (new QVBoxLayout(gr))->addWidget(GridReceber);
  l->addWidget(gp, 4, 0, 1, 4);
  l->addWidget(gr, 5, 0, 1, 4);
  ChkPagar = new QCheckBox(QStringLiteral("Marcar Todos Pagar"), this);
  ChkPagar->setObjectName(QStringLiteral("ChkPagar"));
  ChkReceber = new QCheckBox(QStringLiteral("Marcar Todos Receber"), this);
  ChkReceber->setObjectName(QStringLiteral("ChkReceber"));
  l->addWidget(ChkPagar, 6, 0, 1, 2);
  l->addWidget(ChkReceber, 6, 2, 1, 2);
  TotalPagar = czJanEdit(this, "TotalPagar", true);
  TotalReceber = czJanEdit(this, "TotalReceber", true);
  Saldo = czJanEdit(this, "Saldo", true);
  l->addWidget(new QLabel(QStringLiteral("Total Pagar"), this), 7, 0);
  l->addWidget(TotalPagar, 7, 1);
  l->addWidget(new QLabel(QStringLiteral("Total Receber"), this), 7, 2);
  l->addWidget(TotalReceber, 7, 3);
  l->addWidget(new QLabel(QStringLiteral("Saldo"), this), 8, 2);
  l->addWidget(Saldo, 8, 3);
  CodOper = czJanEdit(this, "CodOper");
  Dt_Pagamento = czJanEdit(this, "Dt_Pagamento");
  l->addWidget(new QLabel(QStringLiteral("Operação"), this), 9, 0);
  l->addWidget(CodOper, 9, 1);
  l->addWidget(new QLabel(QStringLiteral("Dt.Pagamento"), this), 9, 2);
  l->addWidget(Dt_Pagamento, 9, 3);
  auto* botoes = new QHBoxLayout;
  BtProcessa = czJanBotao(this, "BtProcessa", QStringLiteral("&Buscar"), QStringLiteral("Buscar documentos (Alt + B)"));
  BtOk = czJanBotao(this, "BtOk", QStringLiteral("&Ok"), QStringLiteral("Liquida documentos selecionados (Alt + O)"));
  BtCancel = czJanBotao(this, "BtCancel", QStringLiteral("&Cancelar"), QStringLiteral("Cancela operação (Esc)"));
  btEstorna = czJanBotao(this, "btEstorna", QStringLiteral("&Estornar"),
                         QStringLiteral("Estornar documentos liquidados (Alt + E)"));
  BtSair = czJanBotao(this, "BtSair", QStringLiteral("&Sair"), QStringLiteral("Saída (Alt + S)"));
  for (QPushButton* b : {BtProcessa, BtOk, BtCancel, btEstorna, BtSair}) botoes->addWidget(b);
  l->addLayout(botoes, 10, 0, 1, 4);

  connect(BtProcessa, &QPushButton::clicked, this, &TFCruzConta::BtProcessaClick);
  connect(BtOk, &QPushButton::clicked, this, &TFCruzConta::BtOkClick);
  connect(BtCancel, &QPushButton::clicked, this, &TFCruzConta::BtCancelClick);
  connect(btEstorna, &QPushButton::clicked, this, &TFCruzConta::BtEstornaClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  for (QTableWidget* g : {GridPagar, GridReceber}) {
    connect(g, &QTableWidget::cellDoubleClicked, this,
            [this, g](int linha, int) { marca(g, linha, czJanTexto(g, linha, 0) != QLatin1String("*")); });
    connect(g, &QTableWidget::cellChanged, this, [this](int, int c) {
      if (c == 7) recalcula();
    });
  }
  connect(ChkPagar, &QCheckBox::clicked, this, [this](bool v) {
    for (int i = 0; i < GridPagar->rowCount(); ++i) marca(GridPagar, i, v);
  });
  connect(ChkReceber, &QCheckBox::clicked, this, [this](bool v) {
    for (int i = 0; i < GridReceber->rowCount(); ++i) marca(GridReceber, i, v);
  });
  BtCancelClick();
}

void TFCruzConta::estadoSelecao(bool selecao)
{
  for (QWidget* w : std::initializer_list<QWidget*>{CodEmpresa1, CodEmpresa2, EmissaoIni, EmissaoFim, CodFornec,
                                                    BtProcessa, btEstorna})
    w->setEnabled(!selecao);
  for (QWidget* w : std::initializer_list<QWidget*>{GridPagar, GridReceber, CodOper, Dt_Pagamento, BtOk, BtCancel,
                                                    ChkPagar, ChkReceber})
    w->setEnabled(selecao);
}

void TFCruzConta::BtCancelClick()
{
  for (QLineEdit* e : {CodEmpresa1, CodEmpresa2, EmissaoIni, EmissaoFim, CodOper, Dt_Pagamento, CodFornec,
                       MostraFornec, CodCliente, MostraCliente})
    e->clear();
  GridPagar->setRowCount(0);
  GridReceber->setRowCount(0);
  ChkPagar->setChecked(false);
  ChkReceber->setChecked(false);
  recalcula();
  estadoSelecao(false);
  CodEmpresa1->setFocus();
}

bool TFCruzConta::verificaFornecedor()
{
  const QString cod = CodFornec->text().trimmed();
  if (cod.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Fornecedor não pode ficar em branco."), CodFornec);
    return false;
  }
  CodFornec->setText(cod.rightJustified(6, '0'));
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT F.NOME, F.CODCLIENTE, C.CODCLIENTE AS ACHADO, C.NOME AS NOMECLI FROM FORNECE F "
                          "LEFT JOIN CLIENTE C ON C.CODCLIENTE = F.CODCLIENTE WHERE F.CODFORNEC = :CodFornec"));
  q.ParamByName(QStringLiteral("CodFornec")).setAsString(CodFornec->text());
  q.Open();
  if (q.IsEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Fornecedor não cadastrado."), CodFornec);
    CodFornec->clear();
    return false;
  }
  MostraFornec->setText(q.FieldByName(QStringLiteral("NOME")).AsString().trimmed());
  if (q.FieldByName(QStringLiteral("ACHADO")).IsNull()) {
    TMessageUtil::FAlerta(QStringLiteral("Não e possível fazer um cruzamento de contas\rse o fornecedor nao tiver "
                                         "um cliente relacionado."));
    BtCancelClick();
    return false;
  }
  CodCliente->setText(q.FieldByName(QStringLiteral("ACHADO")).AsString().trimmed());
  MostraCliente->setText(q.FieldByName(QStringLiteral("NOMECLI")).AsString().trimmed());
  return true;
}

void TFCruzConta::BtProcessaClick()
{
  {
    TConsulta f(conexao());
    f.setSQL(QStringLiteral("SELECT MIN(CODEMPRESA), MAX(CODEMPRESA) FROM FILIAIS"));
    f.Open();
    if (CodEmpresa1->text().trimmed().isEmpty()) CodEmpresa1->setText(f.Fields(0).AsString().trimmed());
    if (CodEmpresa2->text().trimmed().isEmpty()) CodEmpresa2->setText(f.Fields(1).AsString().trimmed());
  }
  if (CodEmpresa2->text() < CodEmpresa1->text()) {
    TMessageUtil::FAlerta(QStringLiteral("Código da empresa final não pode ser menor que o da inicial."), CodEmpresa2);
    CodEmpresa2->clear();
    return;
  }
  const QDate ini = czJanData(EmissaoIni, QDate(1901, 1, 1));
  const QDate fim = czJanData(EmissaoFim, QDate(2999, 12, 31));
  if (!ini.isValid() || !fim.isValid()) {
    TMessageUtil::FAlerta(QStringLiteral("Data inválida."), ini.isValid() ? EmissaoFim : EmissaoIni);
    return;
  }
  if (ini > fim) {
    TMessageUtil::FAlerta(QStringLiteral("Data final não pode ser anterior à inicial."), EmissaoFim);
    EmissaoFim->clear();
    return;
  }
  EmissaoIni->setText(ini.toString(QStringLiteral("dd/MM/yyyy")));
  EmissaoFim->setText(fim.toString(QStringLiteral("dd/MM/yyyy")));
  if (!verificaFornecedor()) return;

  const auto vincula = [&](TConsulta& q, const QString& agente) {
    q.ParamByName(QStringLiteral("E1")).setAsString(CodEmpresa1->text().trimmed());
    q.ParamByName(QStringLiteral("E2")).setAsString(CodEmpresa2->text().trimmed());
    q.ParamByName(QStringLiteral("Agente")).setAsString(agente);
    q.ParamByName(QStringLiteral("Ini")).setAsDateTime(ini.startOfDay());
    q.ParamByName(QStringLiteral("Fim")).setAsDateTime(fim.startOfDay());
  };
  QSignalBlocker bp(GridPagar), br(GridReceber);
  const QDate dataMov = QDate::fromString(DataMovAtual.trimmed(), QStringLiteral("dd/MM/yyyy"));
  {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("SELECT D.*, COALESCE(D.VALORDOCTO, 0) - COALESCE(D.VALORPAGO, 0) - "
                            "COALESCE(D.VALORDESC, 0) - COALESCE(D.VALORDEVOL, 0) AS ABERTO FROM DOCUREC D "
                            "WHERE D.CODEMPRESA BETWEEN :E1 AND :E2 AND D.CODCLIENTE = :Agente AND "
                            "D.DT_VENCIMENTO BETWEEN :Ini AND :Fim AND D.SITUACAO IN ('1', '3', '5') "
                            "ORDER BY D.DT_VENCIMENTO"));
    vincula(q, CodCliente->text());
    q.Open();
    GridReceber->setRowCount(0);
    PCarregaParamJuros(conexao(), ParamJurosAtual);
    for (; !q.Eof(); q.Next()) {
      const int l = GridReceber->rowCount();
      GridReceber->insertRow(l);
      const QDate venc = q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime().date();
      const double aberto = q.FieldByName(QStringLiteral("ABERTO")).AsFloat();
      QString juros;
      if (dataMov.isValid() && venc < dataMov) {
        TResultadoJuros r;
        PCalculaJurosAtraso(q.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed(),
                            q.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed(),
                            q.FieldByName(QStringLiteral("TIPODOCTO")).AsString().trimmed(), r, conexao(),
                            CodCliente->text(), q.FieldByName(QStringLiteral("CODDOCTO")).AsString().trimmed(), aberto,
                            dataMov, venc);
        juros = czJanValor(FArredonda(r.Juros + r.Multa, 2));
      }
      const QStringList v = {QString(), q.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed(),
                             q.FieldByName(QStringLiteral("TIPODOCTO")).AsString().trimmed(),
                             q.FieldByName(QStringLiteral("CODDOCTO")).AsString().trimmed(),
                             q.FieldByName(QStringLiteral("DT_EMISSAO")).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                             venc.toString(QStringLiteral("dd/MM/yyyy")), czJanValor(aberto), juros};
      for (int c = 0; c < v.size(); ++c) czJanCelula(GridReceber, l, c, v[c]);
    }
  }
  {
    // The open value as every payables window computes it: interest included.
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("SELECT D.*, COALESCE(D.VALORDOCTO, 0) - COALESCE(D.VALORDESC, 0) + "
                            "COALESCE(D.JUROSMULTA, 0) - COALESCE(D.VALORPAGO, 0) AS ABERTO FROM DOCUPAG D "
                            "WHERE D.CODEMPRESA BETWEEN :E1 AND :E2 AND D.CODFORNEC = :Agente AND "
                            "D.DT_VENCIMENTO BETWEEN :Ini AND :Fim AND D.SITUACAO IN ('1', '3', '5') AND "
                            "D.TIPODOCTO NOT IN (SELECT P.TIPODOCTO FROM PREVISAOFORNECEDOR P WHERE P.TIPODOCTO "
                            "IS NOT NULL) ORDER BY D.DT_VENCIMENTO"));
    vincula(q, CodFornec->text());
    q.Open();
    GridPagar->setRowCount(0);
    for (; !q.Eof(); q.Next()) {
      const int l = GridPagar->rowCount();
      GridPagar->insertRow(l);
      const QStringList v = {QString(), q.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed(),
                             q.FieldByName(QStringLiteral("TIPODOCTO")).AsString().trimmed(),
                             q.FieldByName(QStringLiteral("CODDOCTO")).AsString().trimmed(),
                             q.FieldByName(QStringLiteral("DT_EMISSAO")).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                             q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                             czJanValor(q.FieldByName(QStringLiteral("ABERTO")).AsFloat()), QString()};
      for (int c = 0; c < v.size(); ++c) czJanCelula(GridPagar, l, c, v[c], c == 7);
    }
  }
  if (GridPagar->rowCount() == 0 && GridReceber->rowCount() == 0) {
    TMessageUtil::FAlerta(QStringLiteral("Não foram encontrados documentos para a pesquisa informada."));
    BtCancelClick();
    return;
  }
  estadoSelecao(true);
  GridPagar->setFocus();
}

void TFCruzConta::marca(QTableWidget* g, int linha, bool marcado)
{
  if (linha < 0 || linha >= g->rowCount() || czJanTexto(g, linha, 3).isEmpty()) return;
  {
    QSignalBlocker b(g);
    czJanCelula(g, linha, 0, marcado ? QStringLiteral("*") : QString());
  }
  recalcula();
}

QList<TDocumentoCruzamento> TFCruzConta::marcados(QTableWidget* g) const
{
  QList<TDocumentoCruzamento> r;
  for (int i = 0; i < g->rowCount(); ++i) {
    if (czJanTexto(g, i, 0) != QLatin1String("*") || czJanTexto(g, i, 1).isEmpty()) continue;
    TDocumentoCruzamento d;
    d.CodEmpresa = czJanTexto(g, i, 1);
    d.TipoDocto = czJanTexto(g, i, 2);
    d.CodDocto = czJanTexto(g, i, 3);
    czJanLeValor(czJanTexto(g, i, 6), d.Valor);
    if (!czJanLeValor(czJanTexto(g, i, 7), d.Juros)) d.Juros = 0;
    r << d;
  }
  return r;
}

void TFCruzConta::recalcula()
{
  // An interest cell that is no number is refused and emptied.
  for (QTableWidget* g : {GridPagar, GridReceber})
    for (int i = 0; i < g->rowCount(); ++i) {
      const QString t = czJanTexto(g, i, 7);
      double v = 0;
      QSignalBlocker b(g);
      if (!czJanLeValor(t, v)) {
        czJanCelula(g, i, 7, QString(), g == GridPagar);
        TMessageUtil::FAlerta(t + QStringLiteral(" não é um valor numérico válido."));
      } else if (!t.isEmpty()) {
        czJanCelula(g, i, 7, czJanValor(v), g == GridPagar);
      }
    }
  const double p = TCruzamentoContasBO::FTotal(marcados(GridPagar));
  const double r = TCruzamentoContasBO::FTotal(marcados(GridReceber));
  TotalPagar->setText(czJanValor(p));
  TotalReceber->setText(czJanValor(r));
  Saldo->setText(czJanValor(FArredonda(r - p, 2)));
}

void TFCruzConta::BtOkClick()
{
  const QString oper = CodOper->text().trimmed();
  if (oper.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Tipo de operação não pode ficar em branco.\rVerifique o tipo de operação ou "
                                         "as permissões do usuário."),
                          CodOper);
    return;
  }
  CodOper->setText(oper.rightJustified(3, '0'));
  {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM CDOPERC WHERE CODOPER = :CodOper AND (ATIVO = 'S' OR ATIVO IS NULL) "
                            "AND TPOPERACAO IN ('5', '8')"));
    q.ParamByName(QStringLiteral("CodOper")).setAsString(CodOper->text());
    q.Open();
    if (q.Fields(0).AsInteger() == 0) {
      TMessageUtil::FAlerta(QStringLiteral("Operação não cadastrada.\rVerifique o tipo de operação ou as permissões do "
                                           "usuário."),
                            CodOper);
      CodOper->clear();
      return;
    }
  }
  if (Dt_Pagamento->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Preenchimento da data é obrigatório."), Dt_Pagamento);
    return;
  }
  const QDate dt = QDate::fromString(Dt_Pagamento->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
  if (!dt.isValid()) {
    TMessageUtil::FAlerta(QStringLiteral("Data inválida."), Dt_Pagamento);
    Dt_Pagamento->clear();
    return;
  }
  TCruzamentoContas c;
  c.CodFornec = CodFornec->text().trimmed();
  c.CodCliente = CodCliente->text().trimmed();
  c.CodOper = CodOper->text();
  c.DtPagamento = dt;
  c.Pagar = marcados(GridPagar);
  c.Receber = marcados(GridReceber);
  if (c.Pagar.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Selecione uma conta a pagar."));
    return;
  }
  if (c.Receber.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Selecione uma contas a receber."));
    return;
  }
  try {
    TCruzamentoContasBO(TConexoesPrograma::get()->DbOrvalis()).FLiquidar(c);
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro durante a liquidação:\rMotivo: ") + e.mensagem());
  }
  BtCancelClick();
}

void TFCruzConta::BtEstornaClick()
{
  TFEstornoEncConta janela(this);
  janela.exec();
}

// ------------------------------------------------------------------ reversal

TFEstornoEncConta::TFEstornoEncConta(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FEstornoEncConta"));
  setWindowTitle(QStringLiteral("Estorno Cruzamento de Contas"));
  auto* l = new QGridLayout(this);
  CodEmpresa = czJanEdit(this, "CodEmpresa");
  CodFornec = czJanEdit(this, "CodFornec");
  MostraFornec = czJanEdit(this, "MostraFornec", true);
  CodCliente = czJanEdit(this, "CodCliente", true);
  MostraCliente = czJanEdit(this, "MostraCliente", true);
  CodDocto = czJanEdit(this, "CodDocto");
  CodDocto->setMaxLength(15);
  DataIni = czJanEdit(this, "DataIni");
  DataFim = czJanEdit(this, "DataFim");
  l->addWidget(new QLabel(QStringLiteral("Filial"), this), 0, 0);
  l->addWidget(CodEmpresa, 0, 1);
  l->addWidget(new QLabel(QStringLiteral("Fornecedor"), this), 1, 0);
  l->addWidget(CodFornec, 1, 1);
  l->addWidget(MostraFornec, 1, 2, 1, 2);
  l->addWidget(new QLabel(QStringLiteral("Cliente"), this), 2, 0);
  l->addWidget(CodCliente, 2, 1);
  l->addWidget(MostraCliente, 2, 2, 1, 2);
  l->addWidget(new QLabel(QStringLiteral("Documento"), this), 3, 0);
  l->addWidget(CodDocto, 3, 1);
  l->addWidget(new QLabel(QStringLiteral("Período"), this), 4, 0);
  l->addWidget(DataIni, 4, 1);
  l->addWidget(new QLabel(QStringLiteral("a"), this), 4, 2);
  l->addWidget(DataFim, 4, 3);
  GridCruzConta = czJanGrid(this, "GridCruzConta", {QStringLiteral("Cod. Cruz. Conta"), QStringLiteral("Data Movimento")});
  GridDocumentos = czJanGrid(this, "GridDocumentos",
                             {QStringLiteral("Nome"), QStringLiteral("Tipo"), QStringLiteral("Documento"),
                              QStringLiteral("Data Doc."), QStringLiteral("Valor do Título"), QStringLiteral("Situação")});
  GridCruzConta->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridDocumentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
  l->addWidget(GridCruzConta, 5, 0, 1, 2);
  l->addWidget(GridDocumentos, 5, 2, 1, 2);
  auto* botoes = new QHBoxLayout;
  BtProcessa = czJanBotao(this, "BtProcessa", QStringLiteral("&Buscar"), QStringLiteral("Busca documentos"));
  BtOk = czJanBotao(this, "BtOk", QStringLiteral("&Estornar"), QStringLiteral("Estornar"));
  BtSair = czJanBotao(this, "BtSair", QStringLiteral("&Sair"), QStringLiteral("Saída"));
  for (QPushButton* b : {BtProcessa, BtOk, BtSair}) botoes->addWidget(b);
  l->addLayout(botoes, 6, 0, 1, 4);
  connect(BtProcessa, &QPushButton::clicked, this, &TFEstornoEncConta::BtProcessaClick);
  connect(BtOk, &QPushButton::clicked, this, &TFEstornoEncConta::BtOkClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  connect(GridCruzConta, &QTableWidget::currentCellChanged, this, [this] { mostraDocumentos(); });
  limpa();
}

void TFEstornoEncConta::limpa()
{
  for (QLineEdit* e : {CodEmpresa, CodFornec, MostraFornec, CodCliente, MostraCliente, CodDocto, DataIni, DataFim})
    e->clear();
  GridCruzConta->setRowCount(0);
  GridDocumentos->setRowCount(0);
  for (QWidget* w : std::initializer_list<QWidget*>{CodEmpresa, CodFornec, CodDocto, DataIni, DataFim, BtProcessa})
    w->setEnabled(true);
  BtOk->setEnabled(false);
  CodEmpresa->setFocus();
}

void TFEstornoEncConta::BtProcessaClick()
{
  if (CodFornec->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Fornecedor não pode ficar em branco."), CodFornec);
    return;
  }
  if (CodEmpresa->text().trimmed().isEmpty()) {
    TConsulta f(conexao());
    f.setSQL(QStringLiteral("SELECT MIN(CODEMPRESA) FROM FILIAIS"));
    f.Open();
    if (f.Fields(0).IsNull()) {
      TMessageUtil::FAlerta(QStringLiteral("Empresa deve ser informada."), CodEmpresa);
      return;
    }
    CodEmpresa->setText(f.Fields(0).AsString().trimmed());
  }
  CodEmpresa->setText(CodEmpresa->text().trimmed().rightJustified(2, '0'));
  CodFornec->setText(CodFornec->text().trimmed().rightJustified(6, '0'));
  {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("SELECT F.NOME, C.CODCLIENTE, C.NOME AS NOMECLI FROM FORNECE F LEFT JOIN CLIENTE C ON "
                            "C.CODCLIENTE = F.CODCLIENTE WHERE F.CODFORNEC = :CodFornec"));
    q.ParamByName(QStringLiteral("CodFornec")).setAsString(CodFornec->text());
    q.Open();
    if (q.IsEmpty()) {
      TMessageUtil::FAlerta(QStringLiteral("Fornecedor não cadastrado."), CodFornec);
      CodFornec->clear();
      return;
    }
    if (q.FieldByName(QStringLiteral("CODCLIENTE")).IsNull()) {
      TMessageUtil::FAlerta(QStringLiteral("Não e possível estornar um cruzamento de contas\rse o fornecedor nao "
                                           "tiver um cliente relacionado."));
      limpa();
      return;
    }
    MostraFornec->setText(q.FieldByName(QStringLiteral("NOME")).AsString().trimmed());
    CodCliente->setText(q.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed());
    MostraCliente->setText(q.FieldByName(QStringLiteral("NOMECLI")).AsString().trimmed());
  }
  const QDate ini = czJanData(DataIni, QDate(1901, 1, 1));
  const QDate fim = czJanData(DataFim, QDate(2999, 12, 31));
  if (!ini.isValid() || !fim.isValid()) {
    TMessageUtil::FAlerta(QStringLiteral("Data inválida."), ini.isValid() ? DataFim : DataIni);
    return;
  }
  if (ini > fim) {
    TMessageUtil::FAlerta(QStringLiteral("Data final não pode ser anterior à inicial."), DataFim);
    DataFim->clear();
    return;
  }
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT DISTINCT C.CODCRUZCONTA, C.DATAMOV FROM CRUZCONTA C JOIN FORNECE F ON "
                          "F.CODFORNEC = C.CODAGENTE WHERE C.ORIGEMDESTINO = 'O' AND C.CODAGENTE = :CodFornec AND "
                          "CAST(C.DATAMOV AS DATE) BETWEEN :Ini AND :Fim AND C.CODEMPRESA = :CodEmpresa") +
           (CodDocto->text().trimmed().isEmpty() ? QString() : QStringLiteral(" AND C.CODDOCTO = :CodDocto")) +
           QStringLiteral(" ORDER BY 1, 2"));
  q.ParamByName(QStringLiteral("CodFornec")).setAsString(CodFornec->text());
  q.ParamByName(QStringLiteral("Ini")).setAsDateTime(ini.startOfDay());
  q.ParamByName(QStringLiteral("Fim")).setAsDateTime(fim.startOfDay());
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(CodEmpresa->text());
  if (!CodDocto->text().trimmed().isEmpty())
    q.ParamByName(QStringLiteral("CodDocto")).setAsString(CodDocto->text().trimmed());
  q.Open();
  GridCruzConta->setRowCount(0);
  for (; !q.Eof(); q.Next()) {
    const int l = GridCruzConta->rowCount();
    GridCruzConta->insertRow(l);
    czJanCelula(GridCruzConta, l, 0, q.Fields(0).AsString().trimmed());
    czJanCelula(GridCruzConta, l, 1, q.Fields(1).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
  }
  if (GridCruzConta->rowCount() == 0) {
    TMessageUtil::FAlerta(QStringLiteral("Cruzamento de contas não encontrado."));
    limpa();
    return;
  }
  for (QWidget* w : std::initializer_list<QWidget*>{CodEmpresa, CodFornec, CodDocto, DataIni, DataFim, BtProcessa})
    w->setEnabled(false);
  BtOk->setEnabled(true);
  GridCruzConta->setCurrentCell(0, 0);
  mostraDocumentos();
}

void TFEstornoEncConta::mostraDocumentos()
{
  GridDocumentos->setRowCount(0);
  const int linha = GridCruzConta->currentRow();
  if (linha < 0) return;
  TConsulta q(conexao());
  q.setSQL(QStringLiteral(
    "SELECT C.PAGREC, C.ORIGEMDESTINO, C.TIPODOCTO, C.CODDOCTO, C.DATAMOV, "
    "CASE WHEN CHAR_LENGTH(TRIM(C.CODAGENTE)) = 6 THEN (SELECT NOME FROM FORNECE WHERE CODFORNEC = C.CODAGENTE) "
    "ELSE (SELECT NOME FROM CLIENTE WHERE CODCLIENTE = C.CODAGENTE) END AS NOME, "
    "CASE WHEN C.PAGREC = 'P' THEN (SELECT VALORDOCTO FROM DOCUPAG D WHERE D.CODEMPRESA = C.CODEMPRESA AND "
    "D.TIPODOCTO = C.TIPODOCTO AND D.CODDOCTO = C.CODDOCTO AND D.CODFORNEC = C.CODAGENTE) ELSE (SELECT VALORDOCTO "
    "FROM DOCUREC R WHERE R.CODEMPRESA = C.CODEMPRESA AND R.TIPODOCTO = C.TIPODOCTO AND R.CODDOCTO = C.CODDOCTO AND "
    "R.CODCLIENTE = C.CODAGENTE) END AS VALOR, "
    "CASE WHEN C.PAGREC = 'P' THEN (SELECT SITUACAO FROM DOCUPAG D WHERE D.CODEMPRESA = C.CODEMPRESA AND "
    "D.TIPODOCTO = C.TIPODOCTO AND D.CODDOCTO = C.CODDOCTO AND D.CODFORNEC = C.CODAGENTE) ELSE (SELECT SITUACAO "
    "FROM DOCUREC R WHERE R.CODEMPRESA = C.CODEMPRESA AND R.TIPODOCTO = C.TIPODOCTO AND R.CODDOCTO = C.CODDOCTO AND "
    "R.CODCLIENTE = C.CODAGENTE) END AS SITUACAO "
    "FROM CRUZCONTA C WHERE C.CODCRUZCONTA = :Codigo ORDER BY C.ORIGEMDESTINO DESC, C.PAGREC"));
  q.ParamByName(QStringLiteral("Codigo")).setAsInteger(czJanTexto(GridCruzConta, linha, 0).toInt());
  q.Open();
  for (; !q.Eof(); q.Next()) {
    const int l = GridDocumentos->rowCount();
    GridDocumentos->insertRow(l);
    const QString sit = q.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed();
    const QString textoSit = sit == QLatin1String("2")   ? QStringLiteral("Liquidado")
                             : sit == QLatin1String("3") ? QStringLiteral("Liq. Parcial")
                             : sit == QLatin1String("5") ? QStringLiteral("Protestado")
                                                         : QString();
    const QStringList v = {q.FieldByName(QStringLiteral("NOME")).AsString().trimmed(),
                           q.FieldByName(QStringLiteral("TIPODOCTO")).AsString().trimmed(),
                           q.FieldByName(QStringLiteral("CODDOCTO")).AsString().trimmed(),
                           q.FieldByName(QStringLiteral("DATAMOV")).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                           czJanValor(q.FieldByName(QStringLiteral("VALOR")).AsFloat()), textoSit};
    const bool pagar = q.FieldByName(QStringLiteral("PAGREC")).AsString().trimmed() == QLatin1String("P");
    const bool gerado = q.FieldByName(QStringLiteral("ORIGEMDESTINO")).AsString().trimmed() == QLatin1String("D");
    const QColor cor = pagar ? (gerado ? QColor(0, 102, 204) : QColor(166, 202, 240))
                             : (gerado ? QColor(0, 255, 255) : QColor(192, 220, 192));
    for (int c = 0; c < v.size(); ++c) {
      czJanCelula(GridDocumentos, l, c, v[c]);
      GridDocumentos->item(l, c)->setBackground(cor);
      GridDocumentos->item(l, c)->setForeground(Qt::black);
    }
  }
}

void TFEstornoEncConta::BtOkClick()
{
  const int linha = GridCruzConta->currentRow();
  if (linha < 0) return;
  const int codigo = czJanTexto(GridCruzConta, linha, 0).toInt();
  try {
    TCruzamentoContasBO(TConexoesPrograma::get()->DbOrvalis()).FEstornar(codigo);
    TMessageUtil::FAlerta(QStringLiteral("Estorno realizado com sucesso."));
  } catch (const EErro& e) {
    const QString m = e.mensagem();
    if (m.startsWith(QStringLiteral("Não é possivel estornar o cruzamento de contas porque")))
      TMessageUtil::FAlerta(m);
    else
      TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro durante o estorno do cruzamento de contas:\rMotivo: ") + m);
  }
  limpa();
}
