// "Complementa dados NFS": the tab of each model, the stored complement
// loaded only for the stored model, codes padded and looked up, the
// refusals of the confirmation and the ICMS rate from 0 to 100.
#include "UApoioCadastros.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "purchasing/entry/UFCompDadosNF.h"
#include <QDialog>
#include <QTabWidget>
#include <gtest/gtest.h>
#include "UCliqueUsuario.h"

using namespace entmat;

namespace {

// Each case runs the dialog through pergunta, which calls FInformaComplementoNF for the invoice in
// chave and keeps what was shown in mostrado and abasVisiveis. SetUp stores one invoice of model
// 06 with a complement at 12 percent, so a case asking for 06 finds stored data and one asking for
// another model does not.
class ComplementoNF : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // The SPED code tables of a new database give way to the cases' own rows.
    for (const char* s : {"delete from SPEDENERGIACCONSUMO", "delete from SPEDENERGIATPLIGACAO",
                          "delete from SPEDENERGIAGTENSAO", "delete from SPEDAGUACCONSUMO",
                          "delete from SPEDCOMUNITPASSINANTE",
                          "insert into SPEDENERGIACCONSUMO (CODIGO, DESCRICAO) values ('01', 'COMERCIAL')",
                          "insert into SPEDENERGIACCONSUMO (CODIGO, DESCRICAO) values ('05', 'INDUSTRIAL')",
                          "insert into SPEDENERGIATPLIGACAO (CODIGO, DESCRICAO) values ('1', 'MONOFASICO')",
                          "insert into SPEDENERGIAGTENSAO (CODIGO, DESCRICAO) values ('03', 'A3')",
                          "insert into SPEDAGUACCONSUMO (CODIGO, DESCRICAO) values ('02', 'RESIDENCIAL')",
                          "insert into SPEDCOMUNITPASSINANTE (CODIGO, DESCRICAO) values ('2', 'EMPRESARIAL')",
                          "insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, MODELO) values ('01', '000010', "
                          "'000000123', '06')",
                          "insert into NFENTRCCOMPL (CODEMPRESA, CODFORNEC, NUMERONF, PRODMAT, ALIQICMS, "
                          "CLASSECONSUMO, TIPOLIGACAO, GRUPOTENSAO, TIPOASSINANTE) values ('01', '000010', "
                          "'000000123', 'M', 12, '05', 1, '03', 0)"})
      executar(QString::fromUtf8(s));
    // The order here is number, company, supplier, unlike the columns of the tables. The values
    // have to match the two rows inserted above, or no stored complement would be found.
    chave = {QStringLiteral("000000123"), QStringLiteral("01"), QStringLiteral("000010")};
  }
  // Runs the dialog for the model; `usa` drives it while it is shown.
  bool pergunta(const QString& modelo, const std::function<void(TFCompDadosNF*)>& usa,
                std::unique_ptr<TCompDadosNF>* complemento = nullptr)
  {
    // Reset on each call because a model without a tab never reaches the executor; a true left by
    // the previous model would hide that.
    mostrado = false;
    // Stands in for the modal run: shows the dialog, lets `usa` act on it and hands back its
    // result. The result is read after `usa`, so an accept or reject made inside it decides the
    // answer.
    TExecutorModal::setExecutor([&](QDialog* d) {
      mostrado = true;
      auto* dlg = static_cast<TFCompDadosNF*>(d);
      dlg->show();
      // The tabs are read before `usa` runs, so abasVisiveis describes the dialog as it opened.
      // The tab widget is a child of the dialog and must not be used once the dialog is gone.
      aba = dlg->findChild<QTabWidget*>(QStringLiteral("PageControl"));
      abasVisiveis.clear();
      for (int i = 0; i < aba->count(); ++i)
        if (aba->isTabVisible(i)) abasVisiveis << aba->tabText(i);
      usa(dlg);
      return d->result();
    });
    std::unique_ptr<TCompDadosNF> c;
    const bool r = FInformaComplementoNF(nullptr, modelo, chave, false, c, conexao());
    // The complement is handed over even when the answer is false, so a case can check that a
    // rejected dialog leaves it null.
    if (complemento) *complemento = std::move(c);
    return r;
  }
  // findChild returns null for an unknown name and the cases use the result directly, so these
  // names have to follow the controls of the form.
  static QLineEdit* ed(TFCompDadosNF* d, const char* nome) { return d->findChild<QLineEdit*>(QString::fromLatin1(nome)); }
  static TNumEdit* num(TFCompDadosNF* d, const char* nome) { return d->findChild<TNumEdit*>(QString::fromLatin1(nome)); }
  static void ok(TFCompDadosNF* d) { teste::clica(d, QStringLiteral("BtOk")); }

  TChaveNotaEntrada chave;
  bool mostrado = false;
  QTabWidget* aba = nullptr;
  QStringList abasVisiveis;
};

// Checks the model twice: FAbaComplemento alone, then the dialog it leads to. Models 07, 8B and 27
// share the ModeloXX tab, whose caption takes the number of the model asked for, such as "Modelo
// 8B".
TEST_F(ComplementoNF, AbaDeCadaModelo)
{
  struct Caso {
    const char* modelo;
    TAbaComplemento aba;
    // Null means that the model has no tab and the dialog must not be shown.
    const char* legenda;
  } casos[] = {{"06", TAbaComplemento::Modelo06, "Modelo 06"}, {"21", TAbaComplemento::Modelo21, "Modelo 21"},
               {"22", TAbaComplemento::Modelo22, "Modelo 22"}, {"28", TAbaComplemento::Modelo28, "Modelo 28"},
               {"29", TAbaComplemento::Modelo29, "Modelo 29"}, {"07", TAbaComplemento::ModeloXX, "Modelo 07"},
               {"8B", TAbaComplemento::ModeloXX, "Modelo 8B"}, {"27", TAbaComplemento::ModeloXX, "Modelo 27"},
               {"55", TAbaComplemento::Nenhuma, nullptr},      {"", TAbaComplemento::Nenhuma, nullptr}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modelo);
    EXPECT_EQ(FAbaComplemento(QLatin1String(c.modelo)), c.aba);
    std::unique_ptr<TCompDadosNF> r;
    // With a tab the lambda rejects and the answer is false: for "06" that is false == !"Modelo
    // 06". Without one the lambda never runs and the answer is true: for "55", true == !nullptr.
    EXPECT_TRUE(pergunta(QLatin1String(c.modelo), [](TFCompDadosNF* d) { d->reject(); }, &r) == !c.legenda);
    EXPECT_EQ(mostrado, c.legenda != nullptr);
    if (c.legenda) {
      EXPECT_EQ(abasVisiveis, QStringList{QLatin1String(c.legenda)});
      EXPECT_FALSE(r);
    } else {
      // Any other model answers at once: the key, the kind and a zero rate.
      ASSERT_TRUE(r);
      EXPECT_EQ(r->NumeroNF(), QStringLiteral("000000123"));
      EXPECT_EQ(r->ProdMat(), QStringLiteral("M"));
      EXPECT_EQ(r->AliqIcms(), 0);
      EXPECT_TRUE(r->ClasseConsumo().isEmpty());
    }
  }
}

// NFENTRCMAT holds model 06 for this invoice, and the stored complement is loaded when the model
// asked for is the same. Confirming with the fields untouched must give back the stored values,
// the integer connection type 1 as the text "1".
TEST_F(ComplementoNF, ComplementoGravadoSoDoMesmoModelo)
{
  std::unique_ptr<TCompDadosNF> r;
  EXPECT_TRUE(pergunta(QStringLiteral("06"), [&](TFCompDadosNF* d) {
    EXPECT_EQ(ed(d, "EdtClasseDecons")->text(), QStringLiteral("05"));
    EXPECT_EQ(ed(d, "EdtCodTipoLigacao")->text(), QStringLiteral("1"));
    EXPECT_EQ(ed(d, "EdtCodGrupoTensao")->text(), QStringLiteral("03"));
    EXPECT_EQ(num(d, "EdtAliqIcms1")->Value(), 12);
    // The stored rate reaches more than one tab: this field, the one the rate cases fill for model
    // 10, shows 12 as well.
    EXPECT_EQ(num(d, "EdtAliqIcms6")->Value(), 12);
    ok(d);
  }, &r));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->ClasseConsumo(), QStringLiteral("05"));
  EXPECT_EQ(r->TipoLigacao(), QStringLiteral("1"));
  EXPECT_EQ(r->GrupoTensao(), QStringLiteral("03"));
  EXPECT_EQ(r->AliqIcms(), 12);

  // The entry's stored model is 06: asked for 29 the dialog starts empty.
  EXPECT_FALSE(pergunta(QStringLiteral("29"), [&](TFCompDadosNF* d) {
    EXPECT_TRUE(ed(d, "EdtConsumoAgua")->text().isEmpty());
    EXPECT_EQ(num(d, "EdtAliqIcms5")->Value(), 0);
    EXPECT_EQ(d->AliquotaIcms(), 0);
    ok(d); // blank water class
    EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Classe de consumo de água não pode ficar em branco."));
  }));
}

TEST_F(ComplementoNF, RecusasDaConfirmacao)
{
  // Without this row the stored model still matches 06 but there is nothing to load, so the fields
  // start blank and the first confirmation can fail on the class.
  executar(QStringLiteral("delete from NFENTRCCOMPL"));
  // Four confirmations, one message each. The blank class is checked first; once "5" is accepted
  // the connection type is missing, then "0" is refused as blank, then "7" is looked up and not
  // found.
  EXPECT_FALSE(pergunta(QStringLiteral("06"), [&](TFCompDadosNF* d) {
    // Drops the messages gathered so far, so that the comparison below sees just those of these
    // confirmations.
    novasMensagens();
    ok(d);
    ed(d, "EdtClasseDecons")->setText(QStringLiteral("5")); // padded to "05"
    ok(d);
    ed(d, "EdtCodGrupoTensao")->setText(QStringLiteral("3"));
    // Zero counts as blank here; the integer column of the complement table also holds 0 for a
    // type left empty.
    ed(d, "EdtCodTipoLigacao")->setText(QStringLiteral("0"));
    ok(d);
    ed(d, "EdtCodTipoLigacao")->setText(QStringLiteral("7"));
    ok(d);
    // An unknown code is wiped from the field, so it cannot be confirmed by a second click.
    EXPECT_TRUE(ed(d, "EdtCodTipoLigacao")->text().isEmpty());
    EXPECT_EQ(d->result(), 0);
    EXPECT_EQ(novasMensagens(),
              (QStringList{QString::fromUtf8("Classe de consumo de energia não pode ficar em branco."),
                           QString::fromUtf8("Código do tipo de ligação não pode ficar em branco."),
                           QString::fromUtf8("Código do tipo de ligação não pode ficar em branco."),
                           QString::fromUtf8("Código não cadastrado.")}));
    d->reject();
  }));

  // Both models ask for the subscriber type and refuse a blank one with the same text.
  for (const char* modelo : {"21", "22"})
    pergunta(QLatin1String(modelo), [&](TFCompDadosNF* d) {
      novasMensagens();
      ok(d);
      EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Código do tipo de assinante não pode ficar em branco.")});
      d->reject();
    });
  pergunta(QStringLiteral("28"), [&](TFCompDadosNF* d) {
    novasMensagens();
    // SetUp puts 02 in the water table alone, while the energy classes are 01 and 05, so this
    // shows which table the gas class is looked up in.
    ed(d, "EdtConsumoGas")->setText(QStringLiteral("02")); // a water code, not an energy one
    ok(d);
    // Emptied by hand so that the second confirmation meets the blank check whatever the failed
    // lookup left in the field.
    ed(d, "EdtConsumoGas")->clear();
    ok(d);
    EXPECT_EQ(novasMensagens(), (QStringList{QString::fromUtf8("Código não cadastrado."),
                                             QString::fromUtf8("Classe de consumo de gás não pode ficar em branco.")}));
    d->reject();
  });

  // The accepted path: code 2 is the one subscriber row SetUp inserts, and the confirmed text
  // comes back in the complement.
  std::unique_ptr<TCompDadosNF> r;
  EXPECT_TRUE(pergunta(QStringLiteral("21"), [&](TFCompDadosNF* d) {
    ed(d, "EdtTipoAssinante")->setText(QStringLiteral("2"));
    ok(d);
  }, &r));
  EXPECT_EQ(r->TipoAssinante(), QStringLiteral("2"));
}

// Both ends of the range are accepted, 0 and 100. The cases just outside, 100.01 and -1, must each
// give one message and leave the dialog unaccepted.
TEST_F(ComplementoNF, AliquotaDeZeroACem)
{
  struct Caso {
    double aliq;
    bool aceita;
    const char* mensagem;
  } casos[] = {{100, true, nullptr},
               {0, true, nullptr},
               {100.01, false, "Alíquota do icms deve ser menor que 100."},
               {-1, false, "Alíquota do icms não pode ser menor que 0."}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.aliq);
    std::unique_ptr<TCompDadosNF> r;
    const bool aceito = pergunta(QStringLiteral("10"), [&](TFCompDadosNF* d) {
      novasMensagens();
      num(d, "EdtAliqIcms6")->setValue(c.aliq);
      ok(d);
      EXPECT_EQ(novasMensagens(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
      // A refusal keeps the dialog open, so it is closed here; an accepted one must keep its
      // result.
      if (d->result() != QDialog::Accepted) d->reject();
    }, &r);
    EXPECT_EQ(aceito, c.aceita);
    // The complement is read just for accepted rates, since a rejected dialog leaves the pointer
    // null.
    if (c.aceita) EXPECT_EQ(r->AliqIcms(), c.aliq);
  }
  // The exit check names 100 as allowed.
  EXPECT_EQ(TComplementoNF::FMensagemAliquota(100), QString());
  // This check has its own wording for a rate above 100, different from the one the dialog shows,
  // so both texts are pinned.
  EXPECT_EQ(TComplementoNF::FMensagemAliquota(100.01), QString::fromUtf8("Alíquota do icms deve ser menor ou igual a 100."));
  EXPECT_EQ(TComplementoNF::FMensagemAliquota(-0.01), QString::fromUtf8("Alíquota do icms não pode ser menor que 0."));
}

} // namespace
