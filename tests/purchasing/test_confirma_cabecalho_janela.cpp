// "&Ok" of the entry header driven on the window: the zero-value check comes
// first and writes nothing, F12 with a term code refuses the loose
// instalments, and the dialogs are reached through the window's hooks.
#include "UApoioCadastros.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "purchasing/entry/UFEntMat.h"
#include "purchasing/entry/UFParcelasPagarMateriais.h"
#include "purchasing/entry/UFRateioDesp.h"
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The entry window with its dialogs answered by the test.
class TFEntMatTeste : public TFEntMat {
public:
  int parcelasAbertas = 0;
  entmat::TParcelasEntMat resposta;
  bool respostaOk = true;
  // The window's own dialogs, as F12 and "&Ok" reach them.
  bool parcelasDaJanela(entmat::TParcelasEntMat& p) { return TFEntMat::FAbreParcelas(p); }
  bool rateioDaJanela(const entmat::TEntradaRateio& e, std::vector<entmat::TRateioEntMat>& r)
  {
    return TFEntMat::FAbreRateio(e, r);
  }

protected:
  bool FAbreParcelas(entmat::TParcelasEntMat& parcelas) override
  {
    ++parcelasAbertas;
    if (respostaOk) parcelas = resposta;
    return respostaOk;
  }
};

class ConfirmaCabecalhoJanela : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    TServicosJanelas::setUsuarioLogado([] { return QStringLiteral("ADMIN"); });
    TServicosJanelas::setFilialLogada([] { return QStringLiteral("01"); });
    executar("insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, NUMORD, CODPRAZO, TOTALNF, VENCPARC01, VLRPARC01, "
             "TIPODOCTO1, VENCPARC02, VLRPARC02, TIPODOCTO2, VLRPARC03) values ('01', '000012', '000000777', "
             "'000000000001', '', 300, '2026-12-10', 100, 'NF', '2026-12-20', 200, 'DP', 0)");
    abre<TFEntMatTeste>([] { return new TFEntMatTeste(); });
    processa();
    novasMensagens();
  }
  TFEntMatTeste* e() const { return static_cast<TFEntMatTeste*>(janela.data()); }
  QLineEdit* ed(const char* n) const { return e()->edit(QString::fromLatin1(n)); }
};

TEST_F(ConfirmaCabecalhoJanela, NotaZeradaPrimeiroENadaGravado)
{
  e()->estado().Opcao = QStringLiteral("I");
  ed("CodFornec")->setText(QStringLiteral("000012"));
  ed("NumeroNf")->setText(QStringLiteral("000000555"));
  e()->BtOkClick();
  const QStringList m = novasMensagens();
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m.first().startsWith(QString::fromUtf8("Atenção! O valor da nota fiscal está zerado."))) << m.first().toStdString();
  EXPECT_EQ(contagem("select count(*) from NFENTRCMAT"), 1);
  EXPECT_EQ(e()->estado().Opcao, "I");
  // Only the ICMS base filled passes the check.
  e()->numero(QStringLiteral("BaseIcmNota"))->setValue(10);
  EXPECT_TRUE(e()->FValidaNotaZerada());
}

TEST_F(ConfirmaCabecalhoJanela, ParcelasComPrazoESemPrazo)
{
  e()->estado().Opcao = QStringLiteral("A");
  ed("CodFornec")->setText(QStringLiteral("000012"));
  ed("NumeroNf")->setText(QStringLiteral("000000777"));
  ed("CodPrazo")->setText(QStringLiteral("030"));
  e()->BtParcelasClick();
  EXPECT_EQ(novasMensagens(),
            QStringList{QString::fromUtf8("Código do prazo informado! \rVocê não pode informar parcelas avulsas!")});
  EXPECT_EQ(e()->parcelasAbertas, 0);

  // Without a term the saved instalments load first (two rows, stopping at
  // the zero value) and the dialog's answer replaces them.
  ed("CodPrazo")->clear();
  e()->respostaOk = false;
  e()->BtParcelasClick();
  EXPECT_EQ(e()->parcelasAbertas, 1);
  EXPECT_EQ(e()->Parcelas().Venc[0], "10/12/2026");
  EXPECT_EQ(e()->Parcelas().Vlr[1], 200);
  EXPECT_EQ(e()->Parcelas().TipoDocto[1], "DP");
  EXPECT_TRUE(e()->Parcelas().Venc[2].isEmpty());
  EXPECT_EQ(e()->ParcelasAnterior().Vlr[0], 100);

  e()->resposta = e()->Parcelas();
  e()->resposta.Vlr[0] = 150;
  e()->respostaOk = true;
  e()->BtParcelasClick();
  EXPECT_EQ(e()->Parcelas().Vlr[0], 150);
  EXPECT_EQ(e()->ParcelasAnterior().Vlr[0], 100);

  // The sum check: 350 typed against a total of 300.
  e()->numero(QStringLiteral("TotalNf"))->setValue(300);
  EXPECT_FALSE(e()->FValidaSomaParcelas());
  e()->numero(QStringLiteral("TotalNf"))->setValue(350.02);
  EXPECT_TRUE(e()->FValidaSomaParcelas());
}

TEST_F(ConfirmaCabecalhoJanela, DialogosDaJanela)
{
  // F12 shows the instalments dialog on a copy of the buffer: Sair keeps it.
  QStringList abertos;
  TExecutorModal::setExecutor([&](QDialog* d) {
    abertos << QString::fromLatin1(d->metaObject()->className());
    return int(QDialog::Rejected);
  });
  entmat::TParcelasEntMat p;
  p.Vlr[0] = 10;
  EXPECT_FALSE(e()->parcelasDaJanela(p));
  EXPECT_EQ(p.Vlr[0], 10);
  // The split dialog comes back with the shares it was given.
  entmat::TEntradaRateio entrada;
  entrada.CodEmpresa = QStringLiteral("01");
  entrada.CodFornec = QStringLiteral("000012");
  entrada.NumeroNF = QStringLiteral("000000777");
  entrada.TotalNfParcelas = 300;
  std::vector<entmat::TRateioEntMat> rateio{{QStringLiteral("1010001"), 300}};
  EXPECT_TRUE(e()->rateioDaJanela(entrada, rateio));
  ASSERT_EQ(rateio.size(), 1u);
  EXPECT_EQ(rateio[0].Valor, 300);
  EXPECT_EQ(abertos, (QStringList{"TFParcelasPagarMateriais", "TFRateioDesp"}));
  TExecutorModal::setExecutor({});
}

} // namespace
