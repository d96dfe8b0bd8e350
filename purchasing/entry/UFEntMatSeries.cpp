// The serial numbers of the entry's items: "Sé&ries" opens "Controle de
// Série (Entradas)" on the entry, which reaches the entry through the port
// below. The item changes it asks for are saves of the item on screen (the
// material's item shown first), run inside the serial window's transaction.
#include "purchasing/entry/UFEntMat.h"
#include "core/base/UExcecao.h"
#include "core/controles/UServicosJanelas.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/controles/UNumEdit.h"
#include "purchasing/series/UFContSerMat.h"
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// Shared by all entry windows, as it lives at file scope. QPointer turns null by itself when the
// serial window is destroyed, which is what lets BtSeriesClick open a new one.
QPointer<TFContSerMat> fes_janela;

class TEntradaSeriesEntMat : public sermat::IEntradaSeries {
public:
  explicit TEntradaSeriesEntMat(TFEntMat& janela) : m_j(janela) {}

  TConexaoBanco* conexao() const override { return m_j.consultas().conexao(); }
  QString Opcao() const override { return m_j.estado().Opcao; }
  QString CodFornec() const override { return texto("CodFornec"); }
  QString NomeFornecedor() const override { return texto("MostraFornec"); }
  QString NumeroNf() const override { return texto("NumeroNf"); }
  QString CodMatAtual() const override { return texto("CodMat"); }

  void PAlteraQuantidadeItem(const QString& codMat, double quantidade) override
  {
    // The item must be on screen before the quantity is set, because FItemDaTela builds the record
    // from the fields.
    mostraItem(codMat);
    m_j.numero(QStringLiteral("Quantidade"))->setValue(quantidade);
    entmat::TItemEntMat item = m_j.FItemDaTela();
    item.GravaLotes = false;
    entmat::TGravaItemEntMatBO bo(conexao());
    bo.PGravaItem(QStringLiteral("A"), nota(), item);
    // The order number the save ended with is handed back to the window's state.
    m_j.estado().NumOrdAtual = bo.NumOrdAtual();
  }

  void PExcluiItem(const QString& codMat) override
  {
    mostraItem(codMat);
    entmat::TItemEntMat item;
    item.CodMat = codMat;
    entmat::TGravaItemEntMatBO bo(conexao());
    // For "E" only the material code is filled in. If the save throws, the PIS/COFINS entry and
    // the fields on screen stay as they were, since both are cleared afterwards.
    bo.PGravaItem(QStringLiteral("E"), nota(), item);
    m_j.ValidaPisCofins().PRemoveItem(codMat);
    m_j.PCamposLimpa(QStringLiteral("2"));
  }

  void PSeriesFechadas() override
  {
    m_j.PSetaFoco(m_j.campo(CodMatAtual().isEmpty() ? QStringLiteral("CodMat") : QStringLiteral("Quantidade")));
  }

private:
  QString texto(const char* nome) const { return m_j.edit(QString::fromLatin1(nome))->text().trimmed(); }
  entmat::TNotaItemEntMat nota() const { return {TServicosJanelas::FFilialLogada(), NumeroNf(), CodFornec()}; }
  // The material's item on screen, as the entry's item browsing shows it.
  void mostraItem(const QString& codMat)
  {
    // An item already on screen is not loaded again, so values typed in its fields are kept and go
    // into the save.
    if (CodMatAtual() == codMat) return;
    if (!m_j.consultas().FMontaSqlNfEntrICodMat(TServicosJanelas::FFilialLogada(), entmat::FNumeroNf9(NumeroNf()),
                                                CodFornec(), codMat))
      throw EErro(QString::fromUtf8("Materiais não cadastrado para este cabeçalho!"));
    m_j.PMostraItem();
  }

  TFEntMat& m_j;
};

} // namespace

void TFEntMat::PLigaSeries()
{
  QPushButton* bt = botao(QStringLiteral("BtSeries"));
  bt->setToolTip(QString::fromUtf8("Números de série dos materiais"));
  connect(bt, &QPushButton::clicked, this, &TFEntMat::BtSeriesClick);
}

TFContSerMat* TFEntMat::JanelaSeries() const { return fes_janela; }

void TFEntMat::BtSeriesClick()
{
  if (fes_janela) {
    fes_janela->raise();
    fes_janela->activateWindow();
    return;
  }
  auto* porta = new TEntradaSeriesEntMat(*this);
  auto* janela = new TFContSerMat(*porta, this);
  janela->setAttribute(Qt::WA_DeleteOnClose);
  // The port is no QObject and has no parent. QObject emits destroyed after the derived destructor
  // has run, so the window can use the port until its very end.
  QObject::connect(janela, &QObject::destroyed, [porta] { delete porta; });
  // Deleting the window here also frees the port through the connection above; fes_janela has not
  // been set yet.
  if (janela->linhas() == 0) {
    TMessageUtil::FInformacao(QString::fromUtf8("Não há materiaiss com controle de série nessa nota fiscal!"));
    delete janela;
    return;
  }
  fes_janela = janela;
  // Blocks the entry window while the serial window is open, without stopping this function, which
  // returns at once.
  janela->setWindowModality(Qt::WindowModal);
  janela->show();
}
