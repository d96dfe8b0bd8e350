// "Vencimentos" (the open receivables with interest and fine), "Movimentos"
// (the receivables' movements) and "Observação".
#include "parties/clientes/historico/UFHistoricoCli.h"
#include "parties/clientes/historico/UHistoricoCliGrades.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDlgMemo.h"
#include "core/datas/UFeriadosEmMemoria.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/juros/UJurosAtraso.h"
#include "core/juros/UMoedas.h"
#include "core/movimentos/UDescricoesMovimento.h"
#include "core/sessao/USessao.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>
#include <optional>

// The frame's queries of the due list and of the movements, kept between
// loads (the frame owns this object).
class TConsultasVencimentos : public QObject {
public:
  explicit TConsultasVencimentos(QObject* dono) : QObject(dono) {}
  TConsulta DocuRec;
  TConsulta MoviRec;
  // The columns of DocuRec the interest reads, found once each time it opens.
  const TCampo* Situacao = nullptr;
  const TCampo* CodEmpresa = nullptr;
  const TCampo* TipoDocto = nullptr;
  const TCampo* CodCliente = nullptr;
  const TCampo* CodDocto = nullptr;
  const TCampo* DtVencimento = nullptr;
};

namespace {

struct TColunaVenc {
  const char* titulo;
  int largura;
};
const TColunaVenc kColunasVencimentos[] = {{"Emp", 40},        {"Vencimento", 80}, {"TD.", 35},
                                           {"Documento", 110}, {"Valor", 100},     {"Vlr C/Juros-Multa", 120},
                                           {"Emissão", 80},   {"Banco", 170},     {"Carteira", 170}};
const TColunaVenc kColunasMovimentos[] = {
  {"Emp.", 40},           {"Data Movimento", 112}, {"Data Vencimento", 116},   {"TD.", 35},
  {"Cod. Documento.", 110}, {"Tipo Movimento", 110}, {"D/C", 35},              {"Valor Movimento", 105},
  {"Forma de Pagamento", 150}, {"Observação da Movimentação", 240}};
// Cells of an overdue row of the due list carry this flag.
constexpr int kPapelVencido = Qt::UserRole + 1;
const QString kFormatoDataVenc = QStringLiteral("dd/MM/yyyy");

TConexaoBanco* conexaoVenc() { return TConexoesPrograma::get()->CnOrvalis(); }

// The session's movement date.
QDate dataMovimentoVenc()
{
  const QDate d = QDate::fromString(DataMovAtual.trimmed(), kFormatoDataVenc);
  return d.isValid() ? d : TSessao::get()->getDataMovimento();
}

// A date cell: empty for a null or zero date.
QString dataTextoVenc(const TCampo& campo)
{
  const QDate d = campo.AsDateTime().date();
  return campo.IsNull() || !d.isValid() || d == QDate(1899, 12, 30) ? QString() : d.toString(kFormatoDataVenc);
}

QString textoVenc(const TConsulta& q, const char* campo)
{
  return q.FieldByName(QLatin1String(campo)).AsString().trimmed();
}

// One empty row under the titles.
void limpaGradeVenc(QTableWidget* grade)
{
  grade->clearContents();
  grade->setRowCount(1);
}

QTableWidgetItem* celulaVenc(const QString& texto)
{
  auto* item = new QTableWidgetItem(texto);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

// A grid that fills its page, one row selected at a time, its columns'
// widths fixed.
template <size_t N> QTableWidget* criaGradeVenc(QWidget* pagina, const char* nome, const TColunaVenc (&colunas)[N])
{
  auto* grade = new QTableWidget(pagina);
  grade->setObjectName(QLatin1String(nome));
  grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade->setSelectionMode(QAbstractItemView::SingleSelection);
  grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade->verticalHeader()->setVisible(false);
  grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 6);
  grade->setMinimumSize(200, 100);
  grade->setColumnCount(int(N));
  QStringList titulos;
  for (const TColunaVenc& c : colunas) titulos << QString::fromUtf8(c.titulo);
  grade->setHorizontalHeaderLabels(titulos);
  for (size_t c = 0; c < N; ++c) grade->setColumnWidth(int(c), colunas[c].largura);
  limpaGradeVenc(grade);
  return grade;
}

// Enter on a grid runs its double-click handler.
class TEnterGradeVenc : public QObject {
public:
  TEnterGradeVenc(QObject* dono, std::function<void()> acao) : QObject(dono), m_acao(std::move(acao)) {}

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override
  {
    if (evento->type() == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent*>(evento)->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        m_acao();
        return true;
      }
    }
    return QObject::eventFilter(alvo, evento);
  }

private:
  std::function<void()> m_acao;
};

// The row colours of the due list. Cells of a data row (a row whose
// "Vencimento" cell is not empty): overdue rows in red on white, or on the
// button face when selected; the others black on white, or white on the
// highlight when selected. The text 3 pixels from the left, 2 from the top.
class TCoresVencimentos : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
  {
    const QModelIndex venc = indice.sibling(indice.row(), 1);
    if (venc.data().toString().isEmpty()) {
      QStyledItemDelegate::paint(pintor, opcao, indice);
      return;
    }
    const bool vencido = indice.data(kPapelVencido).toBool();
    const bool selecionada = opcao.state.testFlag(QStyle::State_Selected);
    QColor fundo = Qt::white, tinta = Qt::black;
    if (vencido) {
      tinta = Qt::red;
      if (selecionada) fundo = opcao.palette.color(QPalette::Button);
    } else if (selecionada) {
      fundo = opcao.palette.color(QPalette::Highlight);
      tinta = Qt::white;
    }
    pintor->save();
    pintor->fillRect(opcao.rect, fundo);
    pintor->setPen(tinta);
    pintor->setFont(opcao.font);
    pintor->drawText(opcao.rect.adjusted(3, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, indice.data().toString());
    pintor->restore();
  }
};

// Quotation of a currency at a date for the due list: 1 when it has none.
struct TCotacaoVenc {
  double cotacao = 1;
  bool multiplica = true;
};

TCotacaoVenc cotacaoVenc(const QString& moeda, const QDate& dia, TConexaoBanco* conexao)
{
  TCotacaoVenc c;
  // The latest quotation on or before the day; 1 when the currency has none.
  try {
    c.cotacao = FCotacaoMoeda(moeda, dia.toString(kFormatoDataVenc), conexao);
  } catch (const EErro&) {
    c.cotacao = 1;
  }
  c.multiplica = FMultDivMoeda(moeda, conexao) == QLatin1String("M");
  return c;
}

} // namespace

void TFHistoricoCli::PCriaAbasVencimentos()
{
  m_consultasVenc = new TConsultasVencimentos(this);

  // "Vencimentos": the due list, the hint of its menu, the totals and the order.
  auto* lv = new QVBoxLayout(FichaVencimentos);
  GridVencCli = criaGradeVenc(FichaVencimentos, "GridVencCli", kColunasVencimentos);
  GridVencCli->setItemDelegate(new TCoresVencimentos(GridVencCli));
  GridVencCli->setVisible(false);
  lv->addWidget(GridVencCli, 1);
  auto* dica = new QLabel(
    QString::fromUtf8("<O acionamento do botão direito sobre esta grade disponibiliza funções adicionais.>"),
    FichaVencimentos);
  dica->setObjectName(QStringLiteral("lblBotaoDireitoVencimentos"));
  dica->setTextFormat(Qt::PlainText);
  lv->addWidget(dica);

  auto* rodape = new QHBoxLayout;
  auto* totais = new QGridLayout;
  const auto total = [this, totais](QLabel*& valor, const char* nome, const char* titulo, int linha, int coluna,
                                    bool vermelho) {
    auto* rotulo = new QLabel(QString::fromUtf8(titulo), FichaVencimentos);
    valor = new QLabel(FichaVencimentos);
    valor->setObjectName(QLatin1String(nome));
    valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valor->setMinimumWidth(110);
    if (vermelho) {
      rotulo->setStyleSheet(QStringLiteral("color: red"));
      valor->setStyleSheet(QStringLiteral("color: red"));
    }
    totais->addWidget(rotulo, linha, coluna);
    totais->addWidget(valor, linha, coluna + 1);
  };
  total(LabelTotalGeral, "LabelTotalGeral", "Total -->", 0, 0, false);
  total(TotalGeralJuros, "TotalGeralJuros", "Total C/Juros-Multa -->", 1, 0, false);
  total(lblTotalVencidos, "lblTotalVencidos", "Vencidos -->", 0, 2, true);
  total(lblTotalVencidosJuros, "lblTotalVencidosJuros", "Vencidos C/Juros-Multa -->", 1, 2, true);
  rodape->addLayout(totais);
  rodape->addStretch(1);
  auto* ordem = new QGroupBox(QStringLiteral("Ordenar por "), FichaVencimentos);
  ordem->setObjectName(QStringLiteral("gbOrdemVencimentos"));
  auto* lo = new QHBoxLayout(ordem);
  const auto opcao = [this, ordem, lo](QRadioButton*& rb, const char* nome, const char* titulo) {
    rb = new QRadioButton(QString::fromUtf8(titulo), ordem);
    rb->setObjectName(QLatin1String(nome));
    lo->addWidget(rb);
    connect(rb, &QRadioButton::clicked, this, [this] {
      // Without a customer the list stays as it is.
      if (!CodCliente().isEmpty()) PMontaVencimentos();
    });
  };
  opcao(rbDocumento, "rbDocumento", "Documento");
  opcao(rbTipoDocumento, "rbTipoDocumento", "Tipo Documento");
  opcao(rbEmissao, "rbEmissao", "Emissão");
  opcao(rbVencimento, "rbVencimento", "Vencimento");
  rbEmissao->setChecked(true);
  rodape->addWidget(ordem);
  lv->addLayout(rodape);

  // The menu of the due list (created by the frame before the tabs).
  GridVencCli->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(GridVencCli, &QWidget::customContextMenuRequested, this, [this](const QPoint& ponto) {
    if (PopAnotacoes) PopAnotacoes->popup(GridVencCli->viewport()->mapToGlobal(ponto));
  });
  connect(GridVencCli, &QTableWidget::cellDoubleClicked, this, [this] { GridVencCliDblClick(); });
  GridVencCli->installEventFilter(new TEnterGradeVenc(GridVencCli, [this] { GridVencCliDblClick(); }));

  // "Movimentos".
  auto* lm = new QVBoxLayout(FichaMovimentos);
  GridMovCliente = criaGradeVenc(FichaMovimentos, "GridMovCliente", kColunasMovimentos);
  lm->addWidget(GridMovCliente);
  connect(GridMovCliente, &QTableWidget::cellDoubleClicked, this, [this] { GridMovClienteDblClick(); });
  GridMovCliente->installEventFilter(new TEnterGradeVenc(GridMovCliente, [this] { GridMovClienteDblClick(); }));

  // "Observação".
  auto* lo2 = new QVBoxLayout(PageObs);
  Observacao = new QPlainTextEdit(PageObs);
  Observacao->setObjectName(QStringLiteral("Observacao"));
  Observacao->setReadOnly(true);
  lo2->addWidget(Observacao);
}

bool TFHistoricoCli::PMontaSQLVencimentos(const QString& filial, const QString& cliente)
{
  TConsulta& q = m_consultasVenc->DocuRec;
  q.Close();
  q.setConexao(conexaoVenc());
  q.setSomenteAvante(true);
  QStringList sql{QStringLiteral("SELECT DOCUREC.*, BANCOS.NOMEBANCO, CARTEIR.DESCRICAO  "),
                  QStringLiteral("FROM DOCUREC                                           "),
                  QStringLiteral("LEFT JOIN CARTEIR ON CARTEIR.CODCART = DOCUREC.CODCART "),
                  QStringLiteral("LEFT JOIN BANCOS  ON BANCOS.CODBANCO = DOCUREC.CODBANCO")};
  QString ligacao = QStringLiteral("WHERE ");
  if (!filial.isEmpty()) {
    sql << ligacao + QStringLiteral("(CODEMPRESA = :PCODEMPRESA)");
    ligacao = QStringLiteral("AND ");
  }
  if (!cliente.isEmpty()) sql << ligacao + QStringLiteral("(CODCLIENTE = :PCODCLIENTE)");
  if (rbVencimento->isChecked())
    sql << QStringLiteral("Order By DOCUREC.DT_VENCIMENTO,DOCUREC.DT_EMISSAO,DOCUREC.TIPODOCTO");
  else if (rbDocumento->isChecked())
    sql << QStringLiteral("Order By DOCUREC.CODDOCTO,DOCUREC.DT_EMISSAO,DOCUREC.DT_VENCIMENTO");
  else if (rbTipoDocumento->isChecked())
    sql << QStringLiteral("Order By DOCUREC.TIPODOCTO,DOCUREC.DT_EMISSAO,DOCUREC.DT_VENCIMENTO");
  else
    sql << QStringLiteral("Order By DOCUREC.DT_EMISSAO,DOCUREC.DT_VENCIMENTO,DOCUREC.TIPODOCTO");
  q.setSQL(sql.join(QLatin1Char('\n')));
  if (!filial.isEmpty()) q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(filial);
  if (!cliente.isEmpty()) q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(cliente);
  q.Open();
  TConsultasVencimentos& c = *m_consultasVenc;
  c.Situacao = &q.FieldByName(QStringLiteral("SITUACAO"));
  c.CodEmpresa = &q.FieldByName(QStringLiteral("CODEMPRESA"));
  c.TipoDocto = &q.FieldByName(QStringLiteral("TIPODOCTO"));
  c.CodCliente = &q.FieldByName(QStringLiteral("CODCLIENTE"));
  c.CodDocto = &q.FieldByName(QStringLiteral("CODDOCTO"));
  c.DtVencimento = &q.FieldByName(QStringLiteral("DT_VENCIMENTO"));
  return !q.IsEmpty();
}

bool TFHistoricoCli::FDevolucaoLancada(const QString& filial, const QString& tipoDocto, const QString& cliente,
                                       const QString& codDocto)
{
  // The earliest extension against the earliest return.
  TConsulta q(conexaoVenc());
  q.setSQL(QStringLiteral("SELECT DT_MOVIMENTO FROM MOVIREC WHERE CODEMPRESA = :PCodEmpresa AND TIPODOCTO = :PTipoDocto "
                          "AND CODDOCTO = :PCodDocto AND CODCLIENTE = :PCodCliente AND TIPOMOV = :PTipoMov "
                          "ORDER BY DT_MOVIMENTO, NUMORD"));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(filial);
  q.ParamByName(QStringLiteral("PTipoDocto")).setAsString(tipoDocto);
  q.ParamByName(QStringLiteral("PCodDocto")).setAsString(codDocto);
  q.ParamByName(QStringLiteral("PCodCliente")).setAsString(cliente);
  q.ParamByName(QStringLiteral("PTipoMov")).setAsString(QStringLiteral("06"));
  q.Open();
  if (q.IsEmpty()) return false;
  const QDateTime prorrogacao = q.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDateTime();
  q.ParamByName(QStringLiteral("PTipoMov")).setAsString(QStringLiteral("09"));
  q.Open();
  return q.IsEmpty() || !(q.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDateTime() > prorrogacao);
}

double TFHistoricoCli::FCalculaJurosMulta(double saldo)
{
  const TConsultasVencimentos& c = *m_consultasVenc;
  TResultadoJuros r;
  PCalculaJurosAtraso(c.Situacao->AsString().trimmed(), c.CodEmpresa->AsString().trimmed(),
                      c.TipoDocto->AsString().trimmed(), r, conexaoVenc(), c.CodCliente->AsString().trimmed(),
                      c.CodDocto->AsString().trimmed(), saldo, dataMovimentoVenc(), c.DtVencimento->AsDateTime().date());
  return FArredonda(r.Juros, 2) + FArredonda(r.Multa, 2);
}

void TFHistoricoCli::PMontaVencimentos()
{
  GridVencCli->setUpdatesEnabled(false);
  limpaGradeVenc(GridVencCli);
  const QString filial = FTodasFiliais() ? QString() : FFilialLogada();
  TConexaoBanco* conexao = conexaoVenc();
  PCarregaParamJuros(conexao, ParamJurosAtual);
  // The business days of every document's interest from one reading of the holidays.
  std::optional<TFeriadosEmMemoria> feriados;
  if (ParamJurosAtual.TaxaJuros != 0 || ParamJurosAtual.JurosVmDolar != 0) feriados.emplace(conexao);

  const QDate dataMov = dataMovimentoVenc();
  const QString local = QString::fromLatin1(kMoedaLocal);
  QHash<QString, TCotacaoVenc> cotacoes;
  const TMascaraValor mascara(QStringLiteral("###,###,###,##0.00"));
  double total = 0, totalJuros = 0, vencidos = 0, vencidosJuros = 0;
  if (PMontaSQLVencimentos(filial, CodCliente())) {
    TConsulta& q = m_consultasVenc->DocuRec;
    const TCampo& fSituacao = *m_consultasVenc->Situacao;
    const TCampo& fEmpresa = *m_consultasVenc->CodEmpresa;
    const TCampo& fTipo = *m_consultasVenc->TipoDocto;
    const TCampo& fCliente = *m_consultasVenc->CodCliente;
    const TCampo& fDocto = *m_consultasVenc->CodDocto;
    const TCampo& fDevol = q.FieldByName(QStringLiteral("VALORDEVOL"));
    const TCampo& fMoeda = q.FieldByName(QStringLiteral("CODMOEDA"));
    const TCampo& fVenc = *m_consultasVenc->DtVencimento;
    const TCampo& fValor = q.FieldByName(QStringLiteral("VALORDOCTO"));
    const TCampo& fDesconto = q.FieldByName(QStringLiteral("VALORDESC"));
    const TCampo& fPago = q.FieldByName(QStringLiteral("VALORPAGO"));
    const TCampo& fEmissao = q.FieldByName(QStringLiteral("DT_EMISSAO"));
    const TCampo& fBanco = q.FieldByName(QStringLiteral("CODBANCO"));
    const TCampo& fNomeBanco = q.FieldByName(QStringLiteral("NOMEBANCO"));
    const TCampo& fCarteira = q.FieldByName(QStringLiteral("CODCART"));
    const TCampo& fNomeCarteira = q.FieldByName(QStringLiteral("DESCRICAO"));
    int linha = 0;
    for (; !q.Eof(); q.Next()) {
      const QString situacao = fSituacao.AsString().trimmed();
      if (situacao.size() != 1 || !QStringLiteral("135").contains(situacao)) continue;
      const QString empresa = fEmpresa.AsString().trimmed(), tipo = fTipo.AsString().trimmed();
      const QString docto = fDocto.AsString().trimmed();
      // Without a returned value there is nothing the extension could have absorbed.
      const double devolvido = fDevol.AsFloat();
      const double descontar =
        devolvido != 0 && FDevolucaoLancada(empresa, tipo, fCliente.AsString().trimmed(), docto) ? 0 : devolvido;
      double saldo = fValor.AsFloat() - fDesconto.AsFloat() - fPago.AsFloat() - descontar;
      const QString moeda = fMoeda.AsString().trimmed();
      if (!moeda.isEmpty() && moeda != local) {
        auto c = cotacoes.constFind(moeda);
        if (c == cotacoes.constEnd()) c = cotacoes.insert(moeda, cotacaoVenc(moeda, dataMov, conexao));
        saldo = c->multiplica ? saldo * c->cotacao : saldo / c->cotacao;
      }
      const double juros = FCalculaJurosMulta(saldo);
      const QDate vencimento = fVenc.AsDateTime().date();
      const bool vencido = dataMov > vencimento;
      total += saldo;
      totalJuros += saldo + juros;
      if (vencido) {
        vencidos += saldo;
        vencidosJuros += saldo + juros;
      }
      const QString celulas[] = {
        empresa,
        dataTextoVenc(fVenc),
        tipo,
        docto,
        mascara.formata(saldo).trimmed(),
        mascara.formata(saldo + juros).trimmed(),
        dataTextoVenc(fEmissao),
        fBanco.AsString().trimmed() + QStringLiteral(" - ") + fNomeBanco.AsString().trimmed(),
        fCarteira.AsString().trimmed() + QStringLiteral(" - ") + fNomeCarteira.AsString().trimmed(),
      };
      if (linha > 0) GridVencCli->setRowCount(linha + 1);
      for (int c = 0; c < 9; ++c) {
        QTableWidgetItem* item = celulaVenc(celulas[c]);
        item->setData(kPapelVencido, vencido);
        item->setForeground(vencido ? QColor(Qt::red) : QColor(Qt::black));
        if (c == 4 || c == 5) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GridVencCli->setItem(linha, c, item);
      }
      ++linha;
    }
  }
  LabelTotalGeral->setText(mascara.formata(total).trimmed());
  TotalGeralJuros->setText(mascara.formata(totalJuros).trimmed());
  lblTotalVencidos->setText(mascara.formata(vencidos).trimmed());
  lblTotalVencidosJuros->setText(mascara.formata(vencidosJuros).trimmed());
  GridVencCli->setUpdatesEnabled(true);
  GridVencCli->setVisible(true);
}

bool TFHistoricoCli::PMontaSQLMovimentosDocumento(const QString& filial, const QString& tipoDocto,
                                                  const QString& ordem, const QString& tipoMovimento,
                                                  const QString& cliente, const QString& codDocto)
{
  TConsulta& q = m_consultasVenc->MoviRec;
  q.Close();
  q.setConexao(conexaoVenc());
  q.setSomenteAvante(true);
  QStringList sql{QStringLiteral("SELECT * FROM MOVIREC")};
  const std::pair<const QString&, const char*> condicoes[] = {{filial, "CODEMPRESA = :PCODEMPRESA"},
                                                              {tipoDocto, "TIPODOCTO = :PTIPODOCTO"},
                                                              {codDocto, "CODDOCTO = :PCODDOCTO"},
                                                              {cliente, "CODCLIENTE = :PCODCLIENTE"},
                                                              {tipoMovimento, "TIPOMOV = :PTIPOMOV"}};
  QString ligacao = QStringLiteral("WHERE ");
  for (const auto& [valor, condicao] : condicoes)
    if (!valor.isEmpty()) {
      sql << ligacao + QLatin1Char('(') + QLatin1String(condicao) + QLatin1Char(')');
      ligacao = QStringLiteral("AND ");
    }
  if (!ordem.isEmpty()) sql << QStringLiteral("ORDER BY ") + ordem;
  q.setSQL(sql.join(QLatin1Char('\n')));
  const std::pair<const QString&, const char*> parametros[] = {{filial, "PCODEMPRESA"},
                                                               {tipoDocto, "PTIPODOCTO"},
                                                               {codDocto, "PCODDOCTO"},
                                                               {cliente, "PCODCLIENTE"},
                                                               {tipoMovimento, "PTIPOMOV"}};
  for (const auto& [valor, nome] : parametros)
    if (!valor.isEmpty()) q.ParamByName(QLatin1String(nome)).setAsString(valor);
  q.Open();
  return !q.IsEmpty();
}

void TFHistoricoCli::PMontaMovimentos()
{
  GridMovCliente->setUpdatesEnabled(false);
  limpaGradeVenc(GridMovCliente);
  const QString filial = FTodasFiliais() ? QString() : FFilialLogada();
  if (PMontaSQLMovimentosDocumento(filial, QString(), QStringLiteral("Dt_Movimento, NumOrd, DataHora"), QString(),
                                   CodCliente(), QString())) {
    QHash<QString, QString> formas;
    {
      TConsulta f(conexaoVenc());
      f.setSomenteAvante(true);
      f.setSQL(QStringLiteral("SELECT CODFORMA, DESCFORMA FROM FORPGTO"));
      f.Open();
      for (; !f.Eof(); f.Next()) formas.insert(f.texto(0).trimmed(), f.texto(1).trimmed());
    }
    const TMascaraValor mascara(QStringLiteral("###,###,##0.00"));
    TConsulta& q = m_consultasVenc->MoviRec;
    int linha = 0;
    for (; !q.Eof(); q.Next(), ++linha) {
      if (linha > 0) GridMovCliente->setRowCount(linha + 1);
      const QString tipoMov = textoVenc(q, "TIPOMOV"), forma = textoVenc(q, "CODFORMAPGTO");
      const QString celulas[] = {
        textoVenc(q, "CODEMPRESA"),
        dataTextoVenc(q.FieldByName(QStringLiteral("DT_MOVIMENTO"))),
        dataTextoVenc(q.FieldByName(QStringLiteral("DT_VENCIMENTO"))),
        textoVenc(q, "TIPODOCTO"),
        textoVenc(q, "CODDOCTO"),
        FDescTipoMovDoisDigitos(tipoMov),
        FDebCredTipoMovDoisDigitos(tipoMov),
        mascara.formata(q.FieldByName(QStringLiteral("VALORMOV")).AsFloat()).trimmed(),
        forma == QLatin1String("VC") ? QString::fromUtf8("VÁRIOS CRÉDITOS") : formas.value(forma),
        textoVenc(q, "OBSERVACAO"),
      };
      for (int c = 0; c < 10; ++c) {
        QTableWidgetItem* item = celulaVenc(celulas[c]);
        if (c == 7) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GridMovCliente->setItem(linha, c, item);
      }
    }
  }
  GridMovCliente->setUpdatesEnabled(true);
  GridMovCliente->setVisible(true);
}

void TFHistoricoCli::PMostraAnotacoesDocumento(const QString& filial, const QString& cliente, const QString& codDocto,
                                               const QString& tipoDocto)
{
  TConsulta QAnotacoes(conexaoVenc());
  QAnotacoes.setSQL(QStringLiteral("SELECT ANOTACOES, OBSERVACAO FROM DOCUREC WHERE CODEMPRESA = :PCodEmpresa AND "
                                   "CODCLIENTE = :PCodCliente AND TIPODOCTO = :PTipoDocto AND CODDOCTO = :PCodDocto"));
  QAnotacoes.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(filial);
  QAnotacoes.ParamByName(QStringLiteral("PCodCliente")).setAsString(cliente);
  QAnotacoes.ParamByName(QStringLiteral("PTipoDocto")).setAsString(tipoDocto);
  QAnotacoes.ParamByName(QStringLiteral("PCodDocto")).setAsString(codDocto);
  QAnotacoes.Open();

  // The documents grouped into this one are kept under its code up to the
  // first "-" followed by "A".
  const qsizetype traco = codDocto.indexOf(QLatin1Char('-'));
  const QString gerado = (traco >= 0 ? codDocto.left(traco + 1) : QString()) + QLatin1Char('A');
  TConsulta QDocAgrupados(conexaoVenc());
  QDocAgrupados.setSQL(QStringLiteral("SELECT CODDOCTO FROM DOCAGRUPADOS WHERE CODEMPRESA = :PCodEmpresa AND "
                                      "CODCLIENTE = :PCodCliente AND DOC_GERADO = :PDocGerado ORDER BY CODDOCTO"));
  QDocAgrupados.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(filial);
  QDocAgrupados.ParamByName(QStringLiteral("PCodCliente")).setAsString(cliente);
  QDocAgrupados.ParamByName(QStringLiteral("PDocGerado")).setAsString(gerado);
  QDocAgrupados.Open();
  QString agrupados;
  for (; !QDocAgrupados.Eof(); QDocAgrupados.Next()) agrupados += textoVenc(QDocAgrupados, "CODDOCTO") + QLatin1Char('\n');

  const QString separador = QStringLiteral("---------------------------");
  const QString texto = textoVenc(QAnotacoes, "OBSERVACAO") + QLatin1Char('\n') + separador + QLatin1Char('\n') +
                        QAnotacoes.FieldByName(QStringLiteral("ANOTACOES")).AsString() + QLatin1Char('\n') +
                        separador + QLatin1Char('\n') + agrupados;
  TFDlgMemo::PMostraTexto(QString::fromUtf8("Observação/Anotações Originais"), texto);
}

void TFHistoricoCli::GridVencCliDblClick()
{
  const int linha = GridVencCli->currentRow();
  if (linha < 0) return;
  PMostraAnotacoesDocumento(FCelulaPorTituloHistCli(GridVencCli, linha, QStringLiteral("Emp")), CodCliente(),
                            FCelulaPorTituloHistCli(GridVencCli, linha, QStringLiteral("Documento")),
                            FCelulaPorTituloHistCli(GridVencCli, linha, QStringLiteral("TD.")));
}

void TFHistoricoCli::GridMovClienteDblClick()
{
  const int linha = GridMovCliente->currentRow();
  if (linha < 0) return;
  PMostraAnotacoesDocumento(FCelulaPorTituloHistCli(GridMovCliente, linha, QStringLiteral("Emp.")), CodCliente(),
                            FCelulaPorTituloHistCli(GridMovCliente, linha, QStringLiteral("Cod. Documento.")),
                            FCelulaPorTituloHistCli(GridMovCliente, linha, QStringLiteral("TD.")));
}
