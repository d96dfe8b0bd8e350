#include "schema/steps/UConfiguracaoCTe.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizacaoBaseDados.h"

void PCriaNumeracaoConfiguracaoCTe(TAtualizacaoBaseDados& m, const QString&, bool)
{
  const struct {
    const char* tabela;
    const char* generator;
  } itens[] = {{"CONFCTEIMPORTACAO", kGenConfCTeImportacao}, {"CONFCTEIMPORTACAOXSD", kGenConfCTeImportacaoXsd}};
  for (const auto& i : itens) {
    // A failure has been reported by the helper that met it; the update goes on.
    try {
      const QString tabela = QString::fromLatin1(i.tabela);
      const QString generator = QString::fromLatin1(i.generator);
      if (!m.FVerificaExiste({}, tabela, tvTabela) || m.FVerificaExiste(generator, {}, tvGenerator)) continue;
      TConsulta q(m.conexao());
      q.setSQL("SELECT COALESCE(MAX(CODIGO), 0) AS MAIOR FROM " + tabela);
      q.Open();
      m.fbAtualizaGenerator(generator, q.FieldByName(QStringLiteral("MAIOR")).AsLargeInt());
    } catch (const EErro&) {
    }
  }
}
