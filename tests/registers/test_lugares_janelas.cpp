// The states register window driven offscreen: the rate bounds, the flags
// stored as 1/0, the postal codes that keep a state, and its printed list.
#include "UApoioCadastrosSimples.h"
#include "core/controles/UNumEdit.h"
#include "registers/lugares/UCadEst.h"
#include "registers/lugares/UEstadoBO.h"
#include <QCheckBox>

namespace {

class LgJanelaEstados : public TesteJanelaCadastro {
protected:
  TNumEdit* aliquota() { return filho<TNumEdit>(janela, "AliqIcm"); }
  QCheckBox* caixa(const char* nome) { return filho<QCheckBox>(janela, nome); }
};

TEST_F(LgJanelaEstados, InclusaoComAliquotaNosLimitesEIndicadores)
{
  executar("INSERT INTO ESTADOS (ESTADO, ALIQICM) VALUES ('SP', 18)");
  abre<TCadEst>([] { return new TCadEst(); });
  struct Caso {
    const char* estado;
    const char* aliquota;
    QString mensagem;
  };
  for (const auto& c : {Caso{"", "18", msgestado::kEstadoBranco}, Caso{"sp", "18", msgestado::kJaCadastrado},
                        Caso{"MG", "0", msgestado::kAliquota}, Caso{"MG", "101", msgestado::kAliquota}}) {
    bt("BtInc")->click();
    ed("Estado")->setText(c.estado);
    aliquota()->setText(c.aliquota);
    bt("BtOk")->click();
    EXPECT_EQ(ultimaMensagem(), c.mensagem) << c.estado << " " << c.aliquota;
    bt("BtCancelar")->click();
  }
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM ESTADOS"), 1);

  bt("BtInc")->click();
  ed("Estado")->setText("mg");
  aliquota()->setText("100");
  caixa("chkConvenio5291")->setChecked(true);
  caixa("chkDescAbateICMS")->setChecked(true);
  bt("BtOk")->click();
  EXPECT_EQ(valor("SELECT CAST(ALIQICM AS INTEGER) || '|' || USACONVENIOICMS5291 || '|' || "
                  "CAST(DESCBASEICMSST AS INTEGER) || '|' || CAST(DESCABATEICMS AS INTEGER) FROM ESTADOS "
                  "WHERE ESTADO = 'MG'").toString(),
            "100|1|0|1");
}

TEST_F(LgJanelaEstados, EstadoDoCepNaoExcluidoEListaImpressa)
{
  executar("INSERT INTO ESTADOS (ESTADO, ALIQICM) VALUES ('SP', 18)");
  executar("INSERT INTO ESTADOS (ESTADO, ALIQICM) VALUES ('AC', 17)");
  executar("INSERT INTO CEP (CEP, CIDADE, UF) VALUES ('01000000', 'SAO PAULO', 'SP')");
  abre<TCadEst>([] { return new TCadEst(); });
  bt("BtExc")->click();
  ed("Estado")->setText("SP");
  enter(ed("Estado"));
  EXPECT_TRUE(textos().contains(msgestado::kUsadoNoCep)) << textos().join('|').toStdString();
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM ESTADOS"), 2);
  bt("BtCancelar")->click();

  const QString arquivo = listaEmArquivo(QStringLiteral("CadEst"));
  bt("BtLista")->click();
  const QString impresso = conteudo(arquivo);
  QStringList linhas = impresso.split(QStringLiteral("\r\n"));
  ASSERT_FALSE(linhas.isEmpty());
  EXPECT_TRUE(linhas.takeFirst().contains("Relatorio Estados")) << impresso.toStdString();
  QStringList corpo;
  for (QString l : linhas) {
    if (l.startsWith(QLatin1Char('\f'))) break;
    while (l.endsWith(QLatin1Char(' '))) l.chop(1);
    corpo << l;
  }
  EXPECT_EQ(corpo.join('\n'), QStringLiteral("FILIAL UM\n"
                                             "Contas a Pagar\n"
                                             "\n"
                                             "Estado                                            Aliquota de ICMS\n"
                                             "-----------------------------------------------------------------------------\n"
                                             "  AC                                              17\n"
                                             "  SP                                              18"))
    << impresso.toStdString();
}

} // namespace
