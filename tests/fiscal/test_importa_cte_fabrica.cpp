// The CT-e reader factory over a real database: the file name checks (any
// case of XML, the letters without a dot, a longer extension, a name shorter
// than the extension), a file that cannot be read reaching the caller with
// the load's own message, the reader of each configured layout, the version
// looked up before the layout, and a schema file missing from its folder.
#include "UAmostraCTe.h"
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "fiscal/cte/UImportaCTeFactory.h"
#include "fiscal/cte/binding/UcteProc200Xsd.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace amostracte;

namespace {

class FabricaCTe : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    m_notas = m_pasta.filePath(QStringLiteral("notas"));
    QDir().mkpath(m_notas);
    executar(QStringLiteral("INSERT INTO CONFCTEIMPORTACAO (CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD) VALUES (1, "
                            "'01', '3.00', '%1')")
               .arg(pastaDadosCTe() + QStringLiteral("/PL_CTe_300a")));
    executar(QStringLiteral("INSERT INTO CONFCTEIMPORTACAOXSD (CODIGO, CODIGOCONFCTEIMPORTACAO, ORDEM, NOMEXSD) VALUES "
                            "(1, 1, 1, 'procCTe_v3.00.xsd')"));
    executar(QStringLiteral("INSERT INTO CONFCTEIMPORTACAO (CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD) VALUES (2, "
                            "'01', '4.00', '%1')")
               .arg(pastaDadosCTe() + QStringLiteral("/PL_CTe_400")));
    executar(QStringLiteral("INSERT INTO CONFCTEIMPORTACAOXSD (CODIGO, CODIGOCONFCTEIMPORTACAO, ORDEM, NOMEXSD) VALUES "
                            "(2, 2, 1, 'procCTe_v4.00.xsd')"));
  }
  void grava(const QString& nome, const QString& texto)
  {
    QFile f(m_notas + u'/' + nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
  }
  // The reader's layout and CT-e number, or the refusal's message.
  QString leitor(const QString& nome)
  {
    try {
      TImportaCTeFactory fabrica;
      const std::unique_ptr<TClassImportaCTe> l = fabrica.FCriaImportaCTe(conexao(), nome, m_notas, QStringLiteral("01"));
      if (!l) return QStringLiteral("(nulo)");
      if (dynamic_cast<TClassImportaCTe_v200*>(l.get())) return QStringLiteral("v200 ") + l->FIdeNCT();
      if (dynamic_cast<TClassImportaCTe_v300*>(l.get())) return QStringLiteral("v300 ") + l->FIdeNCT();
      if (dynamic_cast<TClassImportaCTe_v400*>(l.get())) return QStringLiteral("v400 ") + l->FIdeNCT();
      return QStringLiteral("(outro leitor)");
    } catch (const EErro& e) {
      return e.mensagem();
    }
  }
  // What loading the file itself raises.
  QString erroDaCarga(const QString& nome)
  {
    try {
      cteProc200Xsd::LoadcteProc(m_notas + u'/' + nome);
    } catch (const EErro& e) {
      return e.mensagem();
    }
    return QStringLiteral("(carregou)");
  }

  QTemporaryDir m_pasta;
  QString m_notas;
};

TEST_F(FabricaCTe, NomeCargaEVersao)
{
  const QString v300 = processado(amostra(kAmostra4));
  for (const char* nome : {"NOTA.XML", "nota.xml", "notaxml", "nota.xml.bak", "ml"}) grava(QString::fromLatin1(nome), v300);
  grava(QStringLiteral("v400.xml"), processado400());
  grava(QStringLiteral("v200.xml"), processado200());
  grava(QStringLiteral("solto.xml"), amostra(kAmostra4));
  grava(QStringLiteral("quebrado.xml"), QStringLiteral("<cteProc"));

  const QString nomeInvalido =
    QString::fromUtf8("Arquivo inválido para importação!\rFavor selecionar um arquivo válido (Extensão XML).");
  const QString sem200 = QString::fromUtf8("O sistema não está configurado para importar CT-e na versão 2.00. \r"
                                           "Favor realizar a configuração da entrada de notas diversas, na aba "
                                           "Importação CTe.");
  const struct {
    const char* arquivo;
    QString esperado;
  } casos[] = {
    {"", QString::fromUtf8("Nenhum arquivo informado para importação!")},
    {"NOTA.XML", QStringLiteral("v300 4")},
    {"nota.xml", QStringLiteral("v300 4")},
    {"notaxml", QStringLiteral("v300 4")},
    {"nota.xml.bak", nomeInvalido},
    {"ml", nomeInvalido},
    {"nota.txt", nomeInvalido},
    {"v400.xml", QStringLiteral("v400 4")},
    {"v200.xml", sem200},
    // Files that cannot be read as a processed CT-e: the load's own message.
    {"solto.xml", QStringLiteral("Interface not supported")},
    {"quebrado.xml", erroDaCarga(QStringLiteral("quebrado.xml"))},
    {"falta.xml", erroDaCarga(QStringLiteral("falta.xml"))},
  };
  for (const auto& c : casos) EXPECT_EQ(leitor(QString::fromLatin1(c.arquivo)), c.esperado) << c.arquivo;
  // The parser's reason names the line; the missing file its name.
  EXPECT_EQ(leitor(QStringLiteral("quebrado.xml")).split(u'\n').value(1), "Line: 1");
  EXPECT_TRUE(leitor(QStringLiteral("falta.xml")).contains(u"falta.xml"));

  // A schema file missing from the configured folder: the validator's cause
  // between the fixed texts.
  executar(QStringLiteral("UPDATE CONFCTEIMPORTACAOXSD SET NOMEXSD = 'falta.xsd' WHERE CODIGO = 2"));
  const QString xsd = leitor(QStringLiteral("v400.xml"));
  EXPECT_TRUE(xsd.startsWith(QString::fromUtf8("Erro ao carregar os XSD's:\r"))) << xsd.toStdString();
  EXPECT_TRUE(xsd.endsWith(QString::fromUtf8("\rFavor verificar os arquivos XSD's informados na configuração.")));
  EXPECT_TRUE(xsd.contains(u"falta.xsd")) << xsd.toStdString();
  EXPECT_EQ(leitor(QStringLiteral("nota.xml")), "v300 4");
}

} // namespace
