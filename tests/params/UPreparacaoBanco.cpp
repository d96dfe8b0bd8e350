// The test databases of this binary also get the numbering objects that the
// database update creates for the field-setting tables (generator and
// before-insert trigger of CAMPOSOBRIGATORIOS and CADASTROCAMPOSROTINA).
#include "UBancoTeste.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"

namespace {
void executar(TConexaoBanco& cn, const QString& sql)
{
  TConsulta q(&cn);
  q.setParamCheck(false);
  q.setSQL(sql);
  q.ExecSQL();
}

const bool kRegistrada = [] {
  teste::definirPreparacaoModelo([](const QString& caminho) {
    TConexaoBanco cn(TTipoConexao::DbExpress, QStringLiteral("CnPreparacao"));
    cn.setCaminhoBanco(caminho);
    cn.setUsuario(QStringLiteral("SYSDBA"));
    cn.setSenha(QStringLiteral("masterkey"));
    for (const char* tabela : {"CAMPOSOBRIGATORIOS", "CADASTROCAMPOSROTINA"}) {
      const QString t = QString::fromLatin1(tabela);
      executar(cn, "CREATE GENERATOR GEN_" + t);
      executar(cn, "CREATE TRIGGER " + t + "_BI0 FOR " + t +
                     " ACTIVE BEFORE INSERT POSITION 0 AS BEGIN NEW.ID = GEN_ID(GEN_" + t + ", 1); END");
    }
    cn.desconectar();
  });
  return true;
}();
} // namespace
